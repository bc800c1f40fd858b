#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/relink/FolderIndex.h"

namespace voxtrel {

class LibraryPaths;
class Scene;

/// A file that a scene names, and its replacement.
struct RelinkEntry {
    std::string* target;            ///< The path in its record; also the entry's identity.
    std::shared_ptr<bool> changed;  ///< The record's flag, if it has one. Keeps the record alive.
    std::string scenePath;          ///< Absolute.
    std::string foundPath;          ///< Empty until one is found or picked.
    bool missing;  ///< Otherwise the file exists, in a folder that is not searched.
};

/// Finds the files that a scene misses, in the library and in folders of the user's choice. The
/// scene stays as it is until `ApplyFoundPaths`.
class RelinkSearch {
public:
    static constexpr float kMaxLookupDepth = 100;

    /// Indexes the folders and gathers the missing files.
    RelinkSearch(Scene& scene, const LibraryPaths& library, std::vector<std::string> searchFolders,
                 float depth);

    const std::vector<std::string>& GetSearchFolders() const { return searchFolders_; }
    /// Indexes it at once.
    void AddSearchFolder(const std::string& folder);
    /// Its files can still be found until the index is rebuilt.
    void RemoveSearchFolder(size_t index);
    void RebuildFolderIndex();

    /// Adds entries of the kinds that are switched on, and looks again for those without a found
    /// path. No entry is ever removed.
    void GatherEntries();
    bool HasEntries() const { return !modelEntries.empty() || !textureEntries.empty(); }

    /// Writes the found paths of the kinds that are switched on, and marks their records.
    void ApplyFoundPaths();

    bool relinkModels = true;
    bool relinkMaterials = true;
    bool relinkMissingOnly = true;
    float lookupDepth;  ///< Folder levels below each root; its fraction does not count.

    std::vector<RelinkEntry> modelEntries;
    std::vector<RelinkEntry> textureEntries;

private:
    void GatherModels();
    void GatherTextures();
    void Gather(std::vector<RelinkEntry>& entries, std::string& target,
                std::shared_ptr<bool> changed);

    Scene& scene_;
    const LibraryPaths& library_;
    std::vector<std::string> searchFolders_;
    FolderIndex folderIndex_;
};

}  // namespace voxtrel
