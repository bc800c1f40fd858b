/*
 * Finds the files of a scene again by trying a path as stored, then its remembered replacement,
 * then ever shorter endings of it in each scanned folder. The relinking of models and materials
 * comes down to `RelinkPath`, which takes the mutex once for each path. The mutex is not
 * recursive, so nothing that holds it may call `RelinkPath`. A rescan replaces the folders and
 * clears their listings under one lock, so that a search never pairs new folders with old
 * listings.
 */
#include "models/LibraryPaths.h"

#include <filesystem>
#include <set>

#include "foundation/files/ContentPack.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/scene/SceneModel.h"

namespace voxtrel {
namespace {

// Of a path from another machine, only the file name and two folders are worth matching.
constexpr int kComponentsToMatch = 3;

// With a count of 3, "D:/a/b/c/d.obj" gives "b/c/d.obj". A path with fewer slashes than `count`
// comes back whole.
std::string KeepLastComponents(const std::string& path, int count) {
    for (size_t i = path.size(); i-- > 0;) {
        if (path[i] == '/' && --count == 0) return path.substr(i + 1);
    }
    return path;
}

void ScanUnvisited(const std::string& folder, std::vector<std::string>& folders,
                   std::set<platform::FileIdentity>& visited) {
    folders.push_back(folder);
    for (const platform::FolderEntry& entry : ListFolder(folder)) {
        // The insertion fails for a folder already seen under another name, which ends the
        // recursion where a link leads back up.
        if (entry.info.isFolder && visited.insert(entry.info.identity).second) {
            ScanUnvisited(NormalizePath(folder + '/' + entry.name + '/'), folders, visited);
        }
    }
}

/// Whether a file is at `path`: as spelled, asked of the disk, which sees a file that has come
/// since the folders were listed; else in other letter case, in the listings.
bool Exists(const std::string& path, FolderListings& listings) {
    std::error_code error;
    return std::filesystem::exists(path, error) || listings.Find(path);
}

}  // namespace

void ScanLibraryFolders(const std::string& folder, std::vector<std::string>& folders) {
    std::set<platform::FileIdentity> visited;
    // The root counts as visited from the start, or a link to it from below would list it twice.
    if (const auto info = platform::GetFileInfo(folder)) visited.insert(info->identity);
    ScanUnvisited(folder, folders, visited);
}

bool FindFileInFolders(std::string& path, const std::vector<std::string>& folders,
                       FolderListings& listings) {
    // For "b/c/d.obj" every folder is tried with the whole, then with "c/d.obj", then with
    // "d.obj", so a longer match in a late folder beats a shorter one in an early folder.
    for (std::string_view rest = path; !rest.empty();) {
        for (const std::string& folder : folders) {
            if (std::string candidate = JoinPath(folder, rest); Exists(candidate, listings)) {
                // `rest` is a view into `path`, so it must not be used after this assignment.
                path = std::move(candidate);
                return true;
            }
        }
        const size_t slash = rest.find('/');
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return false;
}

bool FindFileInFolders(std::string& path, const std::vector<std::string>& folders) {
    FolderListings listings;
    return FindFileInFolders(path, folders, listings);
}

void LibraryPaths::SetRoot(std::string_view root) {
    root_ = root.empty() ? std::string() : NormalizePath(std::string(root) + '/');
    Rescan();
}

void LibraryPaths::Rescan() {
    std::vector<std::string> folders;
    // The disk is walked before the lock is taken, so relinking on other threads goes on with the
    // old folders meanwhile.
    if (!root_.empty()) ScanLibraryFolders(root_, folders);

    const std::lock_guard lock(mutex_);
    folders_ = std::move(folders);
    listings_.Clear();
}

std::string LibraryPaths::GetAbsolutePath(std::string_view storedPath) const {
    if (IsRelativePath(storedPath)) return NormalizePath(root_ + std::string(storedPath));
    return NormalizePath(storedPath);
}

std::string LibraryPaths::GetRelativePath(std::string_view path) const {
    // The size must be greater, so the root itself stays whole and does not become an empty path.
    if (path.size() > root_.size() && path.starts_with(root_)) path.remove_prefix(root_.size());
    return std::string(path);
}

bool LibraryPaths::RelinkPath(std::string& path) {
    if (path.empty()) return true;
    const std::lock_guard lock(mutex_);
    if (ShortenIfExists(path)) return true;
    if (const auto remembered = relinkMap_.find(path); remembered != relinkMap_.end()) {
        // If the replacement is missing too, the search below goes on from its name and not from
        // the one passed in.
        path = remembered->second;
        if (ShortenIfExists(path)) return true;
    }

    const std::string missingPath = path;
    std::string candidate = NormalizePath(path);
    if (!IsRelativePath(candidate)) candidate = KeepLastComponents(candidate, kComponentsToMatch);
    const bool found = FindFileInFolders(candidate, folders_, listings_);

    path = GetRelativePath(NormalizePath(found ? candidate : missingPath));
    // A failed search leaves an entry that leads to no file, so the next call searches again.
    relinkMap_[missingPath] = path;
    return found;
}

bool LibraryPaths::RelinkModelFiles(SceneModel& model, ReferencedFiles* referenced) {
    bool allFound = !model.IsModelFile() || RelinkModelPath(model.path, referenced);
    for (const MaterialSlot& slot : model.materialSlots) {
        // `&=` does not short-circuit, so one missing texture does not keep the rest from being
        // relinked.
        allFound &= RelinkMaterialTextures(slot.material.get());
    }
    return allFound;
}

bool LibraryPaths::RelinkMaterialTextures(SceneMaterial* material) {
    if (!material) return true;

    bool allFound = true;
    for (TextureChannel& channel : material->channels) {
        if (channel.hostLayer == kNoHostLayer) allFound &= RelinkPath(channel.path);
    }
    return allFound;
}

void LibraryPaths::RememberRelink(const std::string& missingPath, const std::string& replacement) {
    const std::lock_guard lock(mutex_);
    relinkMap_[missingPath] = replacement;
}

void LibraryPaths::ForgetRelinks() {
    const std::lock_guard lock(mutex_);
    relinkMap_.clear();
}

bool LibraryPaths::RelinkModelPath(std::string& path, ReferencedFiles* referenced) {
    // Only the pack is a file on disk, so it alone is relinked, and the member is joined on again
    // whether or not the pack was found.
    if (std::optional<PackPath> packPath = PackPath::Split(path)) {
        const bool found = RelinkPath(packPath->pack);
        path = packPath->Joined();
        return found;
    }

    const std::string nearby = referenced ? referenced->Find(path) : std::string();
    if (nearby.empty()) return RelinkPath(path);
    path = nearby;
    return true;
}

bool LibraryPaths::ShortenIfExists(std::string& path) {
    // The listings spare a missing file's folder a listing of its own for each file.
    if (!Exists(GetAbsolutePath(path), listings_)) return false;
    path = GetRelativePath(path);
    return true;
}

}  // namespace voxtrel
