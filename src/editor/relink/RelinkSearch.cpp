/*
 * Collects the file paths of a scene that need replacing and looks each up in an index of the
 * search folders and the library. Entries point at the path strings inside the scene's records, so
 * applying them writes in place. The index must be built before entries are gathered, and
 * gathering may be repeated: it adds entries and fills empty results, but leaves found paths
 * alone.
 */
#include "editor/relink/RelinkSearch.h"

#include <algorithm>

#include "foundation/files/ContentPack.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/scene/Scene.h"
#include "models/LibraryPaths.h"

namespace voxtrel {
namespace {

bool UsesFile(const TextureChannel& channel) {
    return channel.hostLayer == kNoHostLayer && !channel.path.empty();
}

void Apply(const std::vector<RelinkEntry>& entries) {
    for (const RelinkEntry& entry : entries) {
        if (entry.foundPath.empty()) continue;
        *entry.target = NormalizePath(entry.foundPath);
        // The environment's entry has no flag, so this pointer can be null.
        if (entry.changed) *entry.changed = true;
    }
}

}  // namespace

// A depth of 250 becomes 100; zero, a negative number or NaN becomes 0.
RelinkSearch::RelinkSearch(Scene& scene, const LibraryPaths& library,
                           std::vector<std::string> searchFolders, float depth)
    : lookupDepth(depth > 0 ? std::min(depth, kMaxLookupDepth) : 0),
      scene_(scene),
      library_(library),
      searchFolders_(std::move(searchFolders)) {
    RebuildFolderIndex();
    GatherEntries();
}

void RelinkSearch::AddSearchFolder(const std::string& folder) {
    folderIndex_.AddTree(searchFolders_.emplace_back(NormalizePath(folder)), int(lookupDepth));
}

void RelinkSearch::RemoveSearchFolder(size_t index) {
    if (index < searchFolders_.size()) searchFolders_.erase(searchFolders_.begin() + index);
}

void RelinkSearch::RebuildFolderIndex() {
    folderIndex_ = {};
    for (const std::string& folder : searchFolders_) folderIndex_.AddTree(folder, int(lookupDepth));
    folderIndex_.AddTree(library_.GetRoot(), int(lookupDepth));
}

void RelinkSearch::GatherEntries() {
    folderIndex_.ForgetFiles();
    if (relinkModels) GatherModels();
    if (relinkMaterials) GatherTextures();
}

void RelinkSearch::GatherModels() {
    for (SceneModel* model : scene_.CollectModels()) {
        if (!model->IsModelFile() || model->path.empty() || PackPath::Split(model->path)) continue;
        // The flag's pointer shares ownership of the whole model, so the entry's target stays
        // valid while the entry exists.
        Gather(modelEntries, model->path, {model->Retain(), &model->changed});
    }
}

void RelinkSearch::GatherTextures() {
    for (const std::shared_ptr<SceneMaterial>& material : scene_.materials) {
        for (TextureChannel& channel : material->channels) {
            if (!UsesFile(channel)) continue;
            Gather(textureEntries, channel.path, {material, &material->changed});
        }
    }
    if (UsesFile(scene_.environment)) Gather(textureEntries, scene_.environment.path, nullptr);
}

void RelinkSearch::Gather(std::vector<RelinkEntry>& entries, std::string& target,
                          std::shared_ptr<bool> changed) {
    const std::string scenePath = library_.GetAbsolutePath(target);
    // Entries are told apart by the address of the path, not its text: two channels that name one
    // image get two entries, and both are rewritten.
    const auto known = std::ranges::find(entries, &target, &RelinkEntry::target);
    if (known != entries.end()) {
        // A path that was found or picked by hand is kept, even if the index has changed since.
        if (known->foundPath.empty()) known->foundPath = folderIndex_.Find(scenePath);
        return;
    }

    const bool missing = !FileExists(scenePath);
    if (!missing && relinkMissingOnly) return;
    const std::string foundPath = folderIndex_.Find(scenePath);
    // An existing file gets this far only when `relinkMissingOnly` is off. It is listed if the
    // index finds another path or none at all.
    if (missing || foundPath != scenePath) {
        entries.push_back({&target, std::move(changed), scenePath, foundPath, missing});
    }
}

void RelinkSearch::ApplyFoundPaths() {
    if (relinkModels) Apply(modelEntries);
    if (relinkMaterials) Apply(textureEntries);
}

}  // namespace voxtrel
