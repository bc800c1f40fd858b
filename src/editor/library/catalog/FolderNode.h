#pragma once

#include <memory>
#include <vector>

#include "editor/library/catalog/FolderReader.h"

namespace voxtrel {

/// One folder of a `FolderTree`. Its parent owns it.
struct FolderNode : LibraryFolder {
    FolderNode(LibraryFolder folder, FolderNode* parentNode)
        : LibraryFolder(std::move(folder)), parent(parentNode) {}

    /// A root such as "Favorites", which has no folder of its own.
    bool IsVirtualRoot() const { return path.empty(); }
    const FolderNode& GetRoot() const;
    int GetDepth() const;
    /// Whether `node`, which may be null, is this one or lies below it.
    bool Contains(const FolderNode* node) const;

    FolderNode* FindChild(std::string_view childName) const;
    /// The nearest of the node and its descendants that has this path.
    FolderNode* FindPath(std::string_view folderPath);

    FolderNode* parent;
    std::vector<std::unique_ptr<FolderNode>> children;

    // As of the last time that the tree listed its rows.
    int itemCount = 0;
    bool hasVisibleChildren = true;
};

/// Adds a node for every folder below `node`.
void ScanSubfolders(FolderNode& node, FolderReader& reader, bool withPacks);

/// Takes a node that is no root out of its parent, and deletes it with its subtree.
void RemoveFolderNode(const FolderNode& node);

}  // namespace voxtrel
