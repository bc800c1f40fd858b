#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/system/FileSystem.h"

namespace voxtrel {

/// Folders listed once and kept, for the many lookups of one search. A lookup matches each
/// component of a path as the platform does where case does not match: the exact name if the folder
/// has it, else the first that differs only in case. A folder on the way that is there as spelled
/// is taken without listing its parent. Files that appear or go after a folder was
/// listed are not seen, so an object serves one load or one scan. Used on one thread at a time.
class FolderListings {
public:
    struct Listing {
        std::vector<platform::FolderEntry> entries;
        std::unordered_map<std::string_view, uint32_t> byName;
        std::unordered_map<std::string, uint32_t> byFoldedName;  ///< The first that folds so.
    };

    /// The entries of `folder`, which is empty for the working folder or ends in "/".
    const Listing& Of(const std::string& folder);

    /// The entry that `path` names; null when there is none. `onDisk`, when given, is set to the
    /// path as the folders spell it.
    const platform::FolderEntry* Find(std::string_view path, std::string* onDisk = nullptr);

    /// The regular file at `path`, spelled as on disk: as named when it is there, which lists
    /// nothing, else as `Find` finds it. Empty when there is no regular file there.
    std::string FindRegularFile(std::string_view path);

    void Clear() { listings_.clear(); }

private:
    std::unordered_map<std::string, Listing> listings_;
};

}  // namespace voxtrel
