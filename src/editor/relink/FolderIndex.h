#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace voxtrel {

/// The folders in which a missing file is looked for, by its name.
class FolderIndex {
public:
    /// Adds a folder, and those down to `depth` levels below it.
    void AddTree(const std::string& root, int depth);

    /// The file of the same name whose place is most like `scenePath`; empty when there is none.
    /// The first call lists every folder, and later ones answer from memory.
    std::string Find(const std::string& scenePath);

    /// Has the next `Find` look at the disk again.
    void ForgetFiles() { foldersByName_.reset(); }

private:
    void ListFiles();

    std::set<std::string> folders_;
    /// Names in lower case. The folders are in the order of `folders_`.
    std::optional<std::unordered_map<std::string, std::vector<const std::string*>>> foldersByName_;
};

/// `scenePath` itself if it is a candidate, else the first of those whose ends agree with it for
/// longest. Empty without candidates.
std::string PickClosestCandidate(const std::string& scenePath,
                                 std::span<const std::string> candidates);

}  // namespace voxtrel
