#pragma once

#include <vector>

#include "c4d/customdata/lists/ListSettings.h"

namespace c4d {

struct TreeItem {
    int64_t key = 0;
    int32_t value = 0;
    uint32_t flags = 0;
    Utf16String name;
    TaggedValue data;
    GeAliasLink link;
    std::vector<TreeItem> children;

    bool operator==(const TreeItem&) const = default;
};

/// A tree of named items, such as the joints that a weight tag lists.
struct ItemTreeData {
    static constexpr int32_t kTypeId = 1024869;

    std::vector<TreeItem> items;  ///< the top level
    ListSettings settings;

    bool Read(HyperFile& file, int32_t level);
    bool CopyTo(ItemTreeData& destination, TransArray* links) const;
    bool operator==(const ItemTreeData&) const = default;
};

}  // namespace c4d
