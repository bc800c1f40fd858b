#pragma once

#include <array>
#include <cstdint>

#include "editor/context/panes/DockedPane.h"

namespace voxtrel {

enum PaneIndex : uint8_t {
    kPreviewPane,
    kScenePane,
    kEditPane,
    kMaterialPane,
    kModelPane,
    kPaneCount,
};

/// An arrangement of the panes as it is stored. A split is `kSplitMark`, its two parts, and 1 for
/// side by side or 0 for one above the other; a part is a split or a pane's index. Zeros follow.
using PaneTree = std::array<uint8_t, 64>;
inline constexpr uint8_t kSplitMark = 0xFF;

/// Whether it is a split that names every pane once.
bool IsValidPaneTree(const PaneTree& tree);

struct PaneLayout {
    PaneTree tree{};
    std::array<KXPoint, kPaneCount> sizes;  ///< They give the splits their ratios.
    BrowserSplit modelBrowser;
    BrowserSplit materialBrowser;

    bool operator==(const PaneLayout&) const = default;
};

inline constexpr int kBuiltInLayoutCount = 3;
const PaneLayout& GetBuiltInLayout(int index);

}  // namespace voxtrel
