#pragma once

#include <vector>

#include "c4d/values/GeAliasLink.h"
#include "c4d/values/IdValueContainer.h"

namespace c4d {

struct LinkListEntry {
    GeAliasLink link;
    IdValueContainer settings;
    int32_t flags = 0;
    uint8_t flagByte = 0;  ///< not stored

    bool operator==(const LinkListEntry&) const = default;
};

/// A parameter that names other nodes, such as the objects that a skin deforms.
struct LinkListData {
    static constexpr int32_t kTypeId = 1009290;

    std::vector<LinkListEntry> entries;

    int32_t Count() const { return static_cast<int32_t>(entries.size()); }
    /// Null outside the list, and for a link that leads nowhere.
    BaseList2D* ObjectAt(int32_t index) const {
        return index >= 0 && index < Count() ? entries[index].link.Target() : nullptr;
    }

    bool Read(HyperFile& file, int32_t level);
    bool CopyTo(LinkListData& destination, TransArray* links) const;
    bool operator==(const LinkListData&) const = default;
};

}  // namespace c4d
