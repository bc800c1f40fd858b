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
/// has it, else the first that differs only in case; of those, a folder on the way and, where a
/// file is asked for, a regular file at the end, since a folder named like a file holds no file. A
/// folder on the way that is there as spelled is taken without listing its parent. Files that
/// appear or go after a folder was listed are not seen, so an object serves one load or one scan.
/// Used on one thread at a time.
class FolderListings {
public:
    struct Listing {
        std::vector<platform::FolderEntry> entries;
        std::unordered_map<std::string_view, uint32_t> byName;
        /// All that fold so, in listing order.
        std::unordered_map<std::string, std::vector<uint32_t>> byFoldedName;
    };

    /// What a lookup's last component must be.
    enum class Wanted { Any, RegularFile };

    /// The entries of `folder`, which is empty for the working folder or ends in "/".
    const Listing& Of(const std::string& folder);

    /// The entry that `path` names; null when there is none. `onDisk`, when given, is set to the
    /// path as the folders spell it.
    const platform::FolderEntry* Find(std::string_view path, std::string* onDisk = nullptr,
                                      Wanted wanted = Wanted::Any);

    /// The regular file at `path`, spelled as on disk: as named when it is there, which lists
    /// nothing, else as `Find` finds it. Empty when there is no regular file there.
    std::string FindRegularFile(std::string_view path);

    void Clear() { listings_.clear(); }

private:
    enum class Kind { Any, Folder, RegularFile };

    /// The entry that `name` names in the listing, of that kind; null when there is none.
    static const platform::FolderEntry* Choose(const Listing& listing, std::string_view name,
                                               Kind kind);

    std::unordered_map<std::string, Listing> listings_;
};

}  // namespace voxtrel
