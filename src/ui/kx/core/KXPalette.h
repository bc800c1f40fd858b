#pragma once

#include "ui/kx/core/KXTypes.h"

/// The shades of the bands that the toolkit's panes and the editor's bars share: a title band,
/// a menu strip and the lines that frame them. One band looks the same wherever it is drawn.
namespace voxtrel {

/// The dark line below a band, and the frame around a bar.
inline constexpr KXColor kBandShadow{10, 10, 10};
/// Between the parts of one band: a title and its buttons, a list and its header.
inline constexpr KXColor kBandDivider{14, 15, 17};
/// The face of a title band and of the menu bar.
inline constexpr KXColor kBandFace{27, 28, 31};
/// The face of a strip below a title band: a pane's menu bar, a search field's surround.
inline constexpr KXColor kStripFace{34, 35, 38};
/// The lit line along the top of a band.
inline constexpr KXColor kBandHighlight{44, 46, 49};

/// The tab that names a pane at the left of its title band: a gradient from top to bottom, a lit
/// top edge, and the title.
inline constexpr KXColor kTabTop{46, 47, 51};
inline constexpr KXColor kTabBottom{36, 36, 41};
inline constexpr KXColor kTabEdge{62, 63, 66};
inline constexpr KXColor kTabTitle{210, 210, 210};

}  // namespace voxtrel
