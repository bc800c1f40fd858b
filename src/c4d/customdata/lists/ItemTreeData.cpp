#include "c4d/customdata/lists/ItemTreeData.h"

#include <algorithm>

#include "c4d/file/HyperFile.h"

namespace c4d {

namespace {

// The byte in front of an item says what follows it.
constexpr uint8_t kHasSibling = 1;
constexpr uint8_t kHasChildren = 2;

/// Reads the tree in file order, one chain of siblings at a time, without recursion, since a tree
/// may be deeper than the stack. Items deeper than the reader's nesting allows are read and
/// dropped.
void ReadItems(HyperFile& file, std::vector<TreeItem>& items) {
    struct Chain {
        std::vector<TreeItem>* items;  ///< null while dropping
        bool more = true;
    };
    const auto keptLevels = static_cast<size_t>(std::max(file.DepthLeft(), 0));
    std::vector<Chain> chains{{&items}};
    while (!chains.empty()) {
        if (!chains.back().more) {
            chains.pop_back();
            continue;
        }
        uint8_t structure = 0;
        if (!file.ReadValue(structure)) return;

        Chain& chain = chains.back();
        chain.more = structure & kHasSibling;
        TreeItem dropped;
        TreeItem& item = chain.items ? chain.items->emplace_back() : dropped;
        file.ReadValues(item.key, item.value, item.flags, item.name, item.data);
        file.ReadValue(item.link);

        const bool keepChildren = chain.items && chains.size() < keptLevels;
        if (structure & kHasChildren) chains.push_back({keepChildren ? &item.children : nullptr});
    }
}

/// `copies` is a plain copy of `items`.
void Relink(const std::vector<TreeItem>& items, std::vector<TreeItem>& copies, TransArray* links) {
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].link.CopyTo(copies[i].link, links);
        Relink(items[i].children, copies[i].children, links);
    }
}

}  // namespace

bool ItemTreeData::Read(HyperFile& file, int32_t /*level*/) {
    file.ReadContainerValue(settings.container, true);
    file.ReadValue(settings.link);
    if (file.Next<bool>()) ReadItems(file, items);
    return true;
}

bool ItemTreeData::CopyTo(ItemTreeData& destination, TransArray* links) const {
    settings.CopyTo(destination.settings, links);
    destination.items = items;
    Relink(items, destination.items, links);
    return true;
}

}  // namespace c4d
