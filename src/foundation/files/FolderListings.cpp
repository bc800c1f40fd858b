#include "foundation/files/FolderListings.h"

#include <algorithm>

#include "foundation/text/Text.h"

namespace voxtrel {

const FolderListings::Listing& FolderListings::Of(const std::string& folder) {
    const auto [found, isNew] = listings_.try_emplace(folder);
    Listing& listing = found->second;
    if (isNew) {
        listing.entries = platform::ListFolder(folder.empty() ? "." : folder);
        for (uint32_t i = 0; i < listing.entries.size(); ++i) {
            const std::string& name = listing.entries[i].name;
            listing.byName.emplace(name, i);
            listing.byFoldedName.emplace(ToLower(name), i);
        }
    }
    return listing;
}

const platform::FolderEntry* FolderListings::Find(std::string_view path, std::string* onDisk) {
    std::string found;
    const platform::FolderEntry* entry = nullptr;
    for (std::string_view rest = path; !rest.empty();) {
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
            entry = nullptr;
            continue;
        }
        const Listing& listing = Of(found);
        const auto exact = listing.byName.find(name);
        const auto folded = listing.byFoldedName.find(ToLower(name));
        if (exact == listing.byName.end() && folded == listing.byFoldedName.end()) return nullptr;
        entry = &listing.entries[exact != listing.byName.end() ? exact->second : folded->second];
        found += entry->name;
    }
    if (entry && onDisk) *onDisk = std::move(found);
    return entry;
}

}  // namespace voxtrel
