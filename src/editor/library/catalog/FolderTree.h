#pragma once

#include <map>
#include <string>
#include <vector>

#include "editor/library/catalog/FolderNode.h"

namespace voxtrel {

inline constexpr char kModelsRoot[] = "Models";
inline constexpr char kMaterialsRoot[] = "Materials";
inline constexpr char kBevelsRoot[] = "Bevels";
inline constexpr char kEnvironmentFolder[] = "Materials/Environment";
inline constexpr char kFavoritesRoot[] = "Favorites";

/// The library's folders and packs below a few named roots, with one of them selected. The tree is
/// open along the way to that one, and nowhere else. A virtual root has no folder of its own: its
/// children are folders that the artist has picked, in the library or anywhere on disk.
///
///     tree.AddRoot("Models");
///     tree.AddFileFilter(".obj");
///     tree.RebuildRoots();
///     for (FolderNode* row : tree.ListRows()) ...
class FolderTree {
public:
    using Nodes = std::vector<std::unique_ptr<FolderNode>>;

    explicit FolderTree(const LibraryPaths& library) : library_(library) {}

    void AddRoot(const std::string& label) { AddRoot(label, label); }
    void AddRoot(std::string label, const std::string& folder);
    /// False when there is one of that name. Virtual roots come last, in the order of their names.
    bool AddVirtualRoot(const std::string& name);

    /// Says what counts as an item, below every root or below one. Without any filter the tree
    /// shows every folder, and no packs.
    void AddFileFilter(std::string extension, std::string rootLabel = {});
    bool HasFileFilters() const { return !fileFilters_.empty(); }

    /// Reads all nodes anew, and selects the last root that has a folder, which is made if missing.
    void RebuildRoots();
    /// Reads anew the folders along the way to the selected one, where folders that have been made
    /// or removed on disk since would show or leave a gap. A selected folder that has gone gives
    /// way to the nearest one above it. Returns whether any node changed.
    bool RefreshOpenFolders();
    struct DiskChanges {
        bool rows = false;   ///< what the rows show differs from the last `ListRows`
        bool items = false;  ///< the selected folder holds other items than when it was selected
    };
    /// `RefreshOpenFolders`, then counts the items of the rows anew, and lists those of the
    /// selected folder, for a browser that follows the disk while it shows.
    DiskChanges RefreshFromDisk();
    const Nodes& GetRoots() const { return roots_; }

    /// In lower case. While it is set, only folders whose name holds it count their items.
    const std::string& GetFilter() const { return filterText_; }
    void SetFilter(std::string text) { filterText_ = std::move(text); }

    /// The nodes to show, from the top. Counts their items anew.
    std::vector<FolderNode*> ListRows();

    // The selection

    /// Null before `RebuildRoots`.
    FolderNode* GetSelected() const { return selected_; }
    void Select(FolderNode* node);
    /// What follows the last "/" is ignored. The last root stands in for a folder that is not
    /// there. An empty `rootName` allows any root.
    void SelectPath(std::string_view path, std::string_view rootName);
    /// Hides or shows the children of the selected folder.
    void ToggleSelectionCollapsed() { selectionCollapsed_ = !selectionCollapsed_; }
    bool IsOpen(const FolderNode& node) const;

    // The folders of virtual roots

    std::vector<FolderNode*> GetVirtualRoots() const;
    /// Lists the folder under the root, and gives it its nodes. False when it is there already, or
    /// its path could not be stored.
    bool AddExternalFolder(FolderNode& root, LibraryFolder folder);
    /// `node` is a child of a virtual root, and does not hold the selection.
    void RemoveExternalFolder(const FolderNode& node);

    /// Each path with a "|" after it.
    std::string GetExternalFolders(const std::string& rootName) const;
    /// Adds those of such a text. They show after the next `RebuildRoots`.
    void SetExternalFolders(const std::string& rootName, std::string_view text);

private:
    struct FileFilter {
        std::string extension;
        std::string rootLabel;
    };

    bool ListExternalPath(const std::string& rootName, const std::string& path);
    void AddExternalFolderNodes(FolderNode& root, FolderReader& reader);
    void AddExternalFolderNode(FolderNode& root, LibraryFolder folder, FolderReader& reader);

    FolderNode* FindPath(std::string_view path, std::string_view rootName) const;
    FolderNode* FollowNames(std::string_view path, std::string_view rootName) const;

    void AddRows(FolderNode& node, FolderReader& reader, std::vector<FolderNode*>& rows);
    bool UpdateVisibility(FolderNode& node, FolderReader& reader);
    bool IsItem(const FolderNode& folder, const std::string& fileName) const;
    /// None in a packed folder, or a virtual root: no disk watch follows them.
    std::vector<std::string> ListItemNames(const FolderNode& folder) const;

    /// What a row shows, as of the last `ListRows`.
    struct ShownRow {
        std::string name, path;
        int itemCount;
        bool hasVisibleChildren, isOpen;
        bool operator==(const ShownRow&) const = default;
    };

    const LibraryPaths& library_;
    std::vector<LibraryFolder> rootFolders_;
    std::map<std::string, std::vector<std::string>> externalPaths_;  ///< By virtual root.
    std::vector<FileFilter> fileFilters_;
    std::string filterText_;

    Nodes roots_;
    FolderNode* selected_ = nullptr;
    bool selectionCollapsed_ = false;
    std::vector<ShownRow> shownRows_;
    std::vector<std::string> selectedItems_;
};

/// A folder on disk by its path, which ends in "/".
LibraryFolder MakeDiskFolder(const std::string& path);

}  // namespace voxtrel
