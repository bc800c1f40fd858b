#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "foundation/records/PreviewState.h"

namespace voxtrel {

/// One selected item of Scene Setup's tree.
struct SelectionGroup {
    std::vector<int32_t> indexPath;  ///< The item's place at each level of the tree.
    bool whole = false;
    std::set<int32_t> meshIndices;

    bool operator==(const SelectionGroup&) const = default;
};

/// What Scene Setup remembers of an instance from one opening to the next.
struct EditorMemory {
    int32_t selectionIndex = -1;  ///< The selected material in the tree's material mode.
    bool treeShowsMeshes = false;
    bool addToGroup = true;
    std::vector<SelectionGroup> selectionGroups;
    PreviewState preview;

    // Not flattened.
    std::array<int32_t, 5> paneOffsets{};
    int32_t browserView = 1;  ///< The material browser's tab.
    std::string materialFolder;
    std::string modelFolder;
    std::string modelItem;
};

}  // namespace voxtrel
