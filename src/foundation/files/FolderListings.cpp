/*
 * Finds files whose stored spelling may differ from the disk's in case or separators. A lookup
 * walks the path one component at a time, building the spelling on disk as it goes; that prefix is
 * also the key under which a folder's listing is kept. Each listing is made at the first need and
 * serves later lookups until cleared.
 */
#include "foundation/files/FolderListings.h"

#include <algorithm>
#include <filesystem>

#include "foundation/text/Text.h"

namespace voxtrel {

const FolderListings::Listing& FolderListings::Of(const std::string& folder) {
    // A folder that gave no entries is kept as well, and not listed again. References to listings
    // stay valid while others are added, but not past `Clear`.
    const auto [found, isNew] = listings_.try_emplace(folder);
    Listing& listing = found->second;
    if (isNew) {
        listing.entries = platform::ListFolder(folder.empty() ? "." : folder);
        for (uint32_t i = 0; i < listing.entries.size(); ++i) {
            const std::string& name = listing.entries[i].name;
            // The key is a view of the name inside `entries`, which must therefore not change once
            // it is indexed.
            listing.byName.emplace(name, i);
            listing.byFoldedName[ToLower(name)].push_back(i);
        }
    }
    return listing;
}

const platform::FolderEntry* FolderListings::Choose(const Listing& listing, std::string_view name,
                                                    Kind kind) {
    const auto isOfKind = [kind](const platform::FolderEntry& entry) {
        return kind == Kind::Any ||
               (kind == Kind::Folder ? entry.info.isFolder : entry.info.isRegularFile);
    };
    if (const auto exact = listing.byName.find(name); exact != listing.byName.end()) {
        // An exact name of the wrong kind does not end the search: when a file is wanted and
        // "Wood.png" is a folder, a file "wood.PNG" beside it is still found.
        if (isOfKind(listing.entries[exact->second])) return &listing.entries[exact->second];
    }
    const auto folded = listing.byFoldedName.find(ToLower(name));
    if (folded == listing.byFoldedName.end()) return nullptr;
    for (const uint32_t index : folded->second) {
        if (isOfKind(listing.entries[index])) return &listing.entries[index];
    }
    return nullptr;
}

const platform::FolderEntry* FolderListings::Find(std::string_view path, std::string* onDisk,
                                                  Wanted wanted) {
    std::string found;
    const platform::FolderEntry* entry = nullptr;
    for (std::string_view rest = path; !rest.empty();) {
        // For "Maps/Wood.PNG" the turns see "Maps", an empty name for the slash, then "Wood.PNG".
        // If "Maps" is there as spelled, only "Maps/" is listed, and "wood.png" in it gives
        // "Maps/wood.png".
        const size_t length = std::min(rest.find('/'), rest.size());
        const std::string_view name = rest.substr(0, length);
        rest.remove_prefix(length);
        if (name.empty()) {
            found += '/';
            rest.remove_prefix(1);
            continue;
        }
        if (name == "." || name == "..") {
            found += name;
            // These names are taken without a listing, so there is no entry to point to, and a
            // path that ends in one gives null.
            entry = nullptr;
            continue;
        }
        // A folder on the way that is spelled as on disk needs no listing: large ones, such as a
        // home folder, are often on the way to a file.
        std::error_code error;
        // Slashes at the end do not count as more, so in "Maps/" the name is already the last
        // component.
        const bool more = rest.find_first_not_of('/') != std::string_view::npos;
        if (more && std::filesystem::is_directory(found + std::string(name), error)) {
            found += name;
            entry = nullptr;
            continue;
        }
        const Kind kind = more                            ? Kind::Folder
                          : wanted == Wanted::RegularFile ? Kind::RegularFile
                                                          : Kind::Any;
        entry = Choose(Of(found), name, kind);
        if (!entry) return nullptr;
        found += entry->name;
    }
    // `onDisk` is left alone when nothing is found.
    if (entry && onDisk) *onDisk = std::move(found);
    return entry;
}

std::string FolderListings::FindRegularFile(std::string_view path) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return std::string(path);
    // Stored paths may come from Windows, with its separators.
    std::string named(path);
    // Done only after the path failed as given, so that a file with a real backslash in its name
    // is found first.
    std::ranges::replace(named, '\\', '/');
    std::string onDisk;
    const platform::FolderEntry* entry = Find(named, &onDisk, Wanted::RegularFile);
    return entry && entry->info.isRegularFile ? onDisk : std::string();
}

}  // namespace voxtrel
