/*
 * Collects folder paths, then answers where a file of a given name lies among them. The folders
 * are listed on the first search, into a map from lower-case names to the folders holding them;
 * adding a tree drops that map, so the next search lists again. When several folders hold the
 * name, the path whose ending agrees longest with the wanted one is chosen.
 */
#include "editor/relink/FolderIndex.h"

#include <algorithm>

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/text/Text.h"

namespace voxtrel {
namespace {

/// The place, counted from the end, of the first byte that differs. 0 when none does before the
/// shorter path's first.
size_t ScoreEnding(std::string_view a, std::string_view b) {
    // Against "/old/wood/oak.png", "/new/wood/oak.png" first differs at the 14th byte from the end
    // and "/new/metal/oak.png" at the 9th, so the former scores higher.
    for (size_t back = 1; back < std::min(a.size(), b.size()); ++back) {
        if (a[a.size() - back] != b[b.size() - back]) return back;
    }
    return 0;
}

std::string WithoutFinalSlash(std::string folder) {
    // Keeps "a/" and "a" from becoming two folders in the set. The root "/" stays as it is.
    if (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
    return folder;
}

}  // namespace

void FolderIndex::AddTree(const std::string& root, int depth) {
    ForgetFiles();
    // Level by level, so that a folder to which links lead as well is entered where it is highest.
    std::vector<std::string> level{WithoutFinalSlash(NormalizePath(root))};
    std::set<platform::FileIdentity> visited;
    if (const auto info = platform::GetFileInfo(root)) visited.insert(info->identity);

    // The root goes in even at depth 0; depth 2 adds its children and grandchildren.
    for (folders_.insert(level.front()); depth > 0 && !level.empty(); --depth) {
        std::vector<std::string> below;
        for (const std::string& folder : level) {
            for (const platform::FolderEntry& entry : ListFolder(folder)) {
                if (!entry.info.isFolder) continue;
                const std::string& path = *folders_.insert(JoinPath(folder, entry.name)).first;
                // A folder met again under another path is still searched itself, but not entered
                // a second time.
                if (visited.insert(entry.info.identity).second) below.push_back(path);
            }
        }
        level = std::move(below);
    }
}

void FolderIndex::ListFiles() {
    // Created even if there are no folders, so that an empty index also counts as listed.
    foldersByName_.emplace();
    // The map points at the set's own strings, which stay in place when more folders are inserted.
    for (const std::string& folder : folders_) {
        for (const platform::FolderEntry& entry : ListFolder(folder)) {
            (*foldersByName_)[ToLower(entry.name)].push_back(&folder);
        }
    }
}

std::string FolderIndex::Find(const std::string& scenePath) {
    if (!foldersByName_) ListFiles();
    const std::string leaf = GetPathLeaf(scenePath);
    const auto holders = foldersByName_->find(ToLower(leaf));
    if (holders == foldersByName_->end()) return {};

    std::vector<std::string> candidates;
    // All candidates end in the leaf as the scene spells it, so only their folders tell them
    // apart.
    for (const std::string* folder : holders->second) candidates.push_back(JoinPath(*folder, leaf));
    return PickClosestCandidate(scenePath, candidates);
}

std::string PickClosestCandidate(const std::string& scenePath,
                                 std::span<const std::string> candidates) {
    if (candidates.empty()) return {};
    // Has to come before the scoring, which gives two identical paths 0.
    if (std::ranges::count(candidates, scenePath) != 0) return scenePath;
    // The first of equal scores wins, which for Find is the folder that sorts first.
    return *std::ranges::max_element(candidates, {}, [&](const std::string& candidate) {
        return ScoreEnding(candidate, scenePath);
    });
}

}  // namespace voxtrel
