#include "c4d/customdata/lists/ItemTreeData.h"

#include "c4d/file/HyperFile.h"

namespace c4d {

namespace {

// The byte in front of an item says what follows it.
constexpr uint8_t kHasSibling = 1;
constexpr uint8_t kHasChildren = 2;

void ReadItems(HyperFile& file, std::vector<TreeItem>& items) {
    const HyperFile::NestingScope nesting(file);
    for (uint8_t structure = kHasSibling; (structure & kHasSibling) && file.ReadValue(structure);) {
        TreeItem& item = items.emplace_back();
        file.ReadValues(item.key, item.value, item.flags, item.name, item.data);
        file.ReadValue(item.link);
        if (structure & kHasChildren) ReadItems(file, item.children);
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
