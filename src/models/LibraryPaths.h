#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/files/FolderListings.h"
#include "foundation/files/ReferencedFiles.h"

namespace voxtrel {

class SceneMaterial;
class SceneModel;

/// The user's library as a place on disk. Scenes store paths relative to its root where they can,
/// and "relinking" finds their files again after a scene has moved to another machine.
///
/// `SetRoot` comes before other threads use the object; all else is safe on any thread.
class LibraryPaths {
public:
    /// Also scans the folders. The root is kept normalised, ending in "/".
    void SetRoot(std::string_view root);
    const std::string& GetRoot() const { return root_; }

    /// Lists anew the folders that relinking searches.
    void Rescan();

    /// Where a stored path leads on disk.
    std::string GetAbsolutePath(std::string_view storedPath) const;

    /// The part after the root of a path inside the library; any other path as it is.
    std::string GetRelativePath(std::string_view path) const;

    /// Makes a stored path name an existing file: itself, its remembered replacement, or one in the
    /// library whose path ends alike. False when there is none; an empty path needs none.
    bool RelinkPath(std::string& path);

    /// Relinks the model's file and its materials' textures; true when all were found. The file is
    /// first looked for among the files that the preset or scene file that named the model
    /// references, when there is one: one `ReferencedFiles` serves all the models of a file.
    bool RelinkModelFiles(SceneModel& model, ReferencedFiles* referenced = nullptr);

    /// Relinks the surface channels that use files. A null material has nothing missing.
    bool RelinkMaterialTextures(SceneMaterial* material);

    /// Has `RelinkPath` try `replacement` whenever it meets `missingPath`.
    void RememberRelink(const std::string& missingPath, const std::string& replacement);
    void ForgetRelinks();

private:
    bool RelinkModelPath(std::string& path, ReferencedFiles* referenced);
    /// With the mutex held.
    bool ShortenIfExists(std::string& path);

    std::string root_;

    std::mutex mutex_;  ///< Guards the three below.
    std::vector<std::string> folders_;
    std::unordered_map<std::string, std::string> relinkMap_;

    /// The folders' names as the last scan found them, so that a search for each of many missing
    /// files does not list the library again.
    FolderListings listings_;
};

/// Appends `folder`, which ends in "/", and every folder below it, each before its subfolders.
void ScanLibraryFolders(const std::string& folder, std::vector<std::string>& folders);

/// Looks for a relative path in each folder, then again without its first component, and so on. On
/// success `path` becomes the file that was found. A name in other letter case is looked up in
/// `listings`, which lists each folder once.
bool FindFileInFolders(std::string& path, const std::vector<std::string>& folders,
                       FolderListings& listings);
bool FindFileInFolders(std::string& path, const std::vector<std::string>& folders);

}  // namespace voxtrel
