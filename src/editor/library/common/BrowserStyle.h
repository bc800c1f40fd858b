#pragma once

#include "ui/kx/core/KXTypes.h"

/// What the library's browsers and dialogs have in common.
namespace voxtrel {

inline constexpr KXColor kGridBackground = HexColor(0xff221f1e);
inline constexpr KXColor kTreeBackground = HexColor(0xff0b0b0a);
inline constexpr KXColor kBrowserEdge = HexColor(0xff0a0a0a);
inline constexpr KXColor kBrowserHighlightEdge = HexColor(0xff312e2c);
inline constexpr KXColor kBrowserText = HexColor(0xffc8c8c8);
inline constexpr char kBrowserFont[] = "Tahoma";
inline constexpr float kBrowserFontSize = 11;

}  // namespace voxtrel
