/*
 * Reads a list of links with their settings, and copies it. A file holds the flags and links of
 * all entries first; from level 2 on, the settings follow in a second pass.
 */
#include "c4d/customdata/lists/LinkListData.h"

#include "c4d/file/HyperFile.h"

namespace c4d {

bool LinkListData::Read(HyperFile& file, int32_t level) {
    int32_t count = 0;
    if (!file.ReadCount(count, kInt32ValueBytes + kMinMemoryValueBytes)) return false;
    entries.resize(count);
    for (LinkListEntry& entry : entries) {
        if (!file.ReadValues(entry.flags, entry.link)) return false;
    }
    if (level < 2) return true;
    for (LinkListEntry& entry : entries) {
        if (!file.ReadContainerValue(entry.settings, true)) return false;
    }
    return true;
}

bool LinkListData::CopyTo(LinkListData& destination, TransArray* links) const {
    // The copies are built aside and moved in last, so copying a list onto itself works too.
    std::vector<LinkListEntry> copies;
    copies.reserve(entries.size());
    for (const LinkListEntry& entry : entries) {
        copies.push_back({{}, entry.settings.Clone(links), entry.flags, entry.flagByte});
        entry.link.CopyTo(copies.back().link, links);
    }
    destination.entries = std::move(copies);
    return true;
}

}  // namespace c4d
