/*
 * Collects the model and preset files of folders, on disk and in packs, as entries for a browser.
 * `ScanModelFolder` lists a single folder, while `SearchModels` starts a queue from the tree's
 * nodes and works down through their subfolders. Both run a `ModelScanner` that serves one scan:
 * it gathers the results, remembers the folders a search has visited, and gives the results up at
 * the end.
 */
#include "editor/library/catalog/ModelScan.h"

#include <algorithm>
#include <deque>
#include <set>

#include "foundation/files/Paths.h"
#include "foundation/presets/ModelPreset.h"
#include "foundation/text/Text.h"
#include "models/LibraryPaths.h"

namespace voxtrel {
namespace {

class ModelScanner {
public:
    ModelScanner(const LibraryPaths& library, bool showOriginals, std::string filter)
        : library_(library),
          reader_(library),
          showOriginals_(showOriginals),
          filter_(std::move(filter)) {}

    void List(const LibraryFolder& folder) {
        const std::vector<std::string> names = reader_.ListFiles(folder);
        // Lower-case names let Car.OBJ find a preset called car beside it, whatever the case of
        // either.
        std::set<std::string> lowerNames;
        for (const std::string& name : names) lowerNames.insert(ToLower(name));

        for (const std::string& name : names) {
            const std::string stem = ToLower(GetPathStem(name));
            const std::string extension = GetExtensionLower(name);
            // The filter has to be in lower case, and is matched against the stem alone: "obj"
            // does not find car.obj.
            if (stem.find(filter_) == std::string::npos) continue;
            if (extension == kModelPresetExtension) {
                AddPreset(folder, name);
            } else if (!folder.IsPacked() && std::ranges::count(kModelExtensions, extension) != 0 &&
                       (showOriginals_ || !lowerNames.contains(stem + kModelPresetExtension))) {
                models_.push_back(Describe(folder, name));
            }
        }
    }

    /// Breadth first.
    void ListWithSubfolders(std::deque<LibraryFolder> queue) {
        for (; !queue.empty(); queue.pop_front()) {
            // A folder seen before is not expanded either, which ends the loop when links form a
            // circle. `continue` still runs `pop_front`.
            if (!IsFirstVisit(queue.front())) continue;
            List(queue.front());
            const std::vector<LibraryFolder> below = reader_.ListSubfolders(queue.front());
            queue.insert(queue.end(), below.begin(), below.end());
        }
    }

    std::vector<LibraryModel> TakeModels() { return std::move(models_); }

private:
    /// A favourite or a link may lead to a folder for a second time.
    bool IsFirstVisit(const LibraryFolder& folder) {
        // Asking records the folder, so a second call for the same one gives false. A folder on
        // disk without an identity gives false as well, and the search passes over it and what
        // lies below.
        if (folder.IsPacked()) return seenInPacks_.insert(reader_.GetFilePath(folder, {})).second;
        const std::optional<platform::FileIdentity> identity = reader_.Identify(folder);
        return identity && seenOnDisk_.insert(*identity).second;
    }

    LibraryModel Describe(const LibraryFolder& folder, const std::string& name) const {
        // The file name is appended directly, so the path of a folder on disk has to end in "/".
        return {.name = GetPathStem(name),
                .path = folder.IsPacked()
                            ? folder.GetFolderInPack() + name
                            : library_.GetRelativePath(NormalizePath(folder.path + name)),
                .packPath = folder.packPath};
    }

    void AddPreset(const LibraryFolder& folder, const std::string& name) {
        const std::vector<uint8_t> bytes = reader_.Read(folder, name);
        // A member of a pack that yields no bytes is left out, while a preset on disk is listed
        // all the same.
        if (bytes.empty() && folder.IsPacked()) return;
        LibraryModel& model = models_.emplace_back(Describe(folder, name));
        model.isPreset = true;
        model.thumbnail = ReadPresetThumbnail(bytes);
    }

    const LibraryPaths& library_;
    FolderReader reader_;
    bool showOriginals_;
    std::string filter_;
    std::set<platform::FileIdentity> seenOnDisk_;
    std::set<std::string> seenInPacks_;
    std::vector<LibraryModel> models_;
};

}  // namespace

std::string LibraryModel::GetReference() const {
    return packPath.empty() ? path : PackPath{packPath, path}.Joined();
}

std::vector<LibraryModel> ScanModelFolder(const LibraryPaths& library, const LibraryFolder& folder,
                                          bool showOriginals) {
    ModelScanner scanner(library, showOriginals, /*filter=*/{});
    scanner.List(folder);
    return scanner.TakeModels();
}

std::vector<LibraryModel> SearchModels(const LibraryPaths& library, const FolderTree& tree,
                                       bool showOriginals) {
    std::deque<LibraryFolder> folders;
    for (const auto& root : tree.GetRoots()) {
        // A virtual root has no folder to list, so its children start the search. The children of
        // plain roots come up again through `ListSubfolders`, and `IsFirstVisit` then drops them.
        if (!root->IsVirtualRoot()) folders.push_back(*root);
        for (const auto& child : root->children) folders.push_back(*child);
    }
    ModelScanner scanner(library, showOriginals, tree.GetFilter());
    scanner.ListWithSubfolders(std::move(folders));
    return scanner.TakeModels();
}

}  // namespace voxtrel
