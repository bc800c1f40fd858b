#pragma once

#include <string>

#include "ui/kx/core/KXTypes.h"

namespace voxtrel {

class KXPaintContext;
struct GraphicsMemory;

/// The room above the tool bar, which the top bar shares with the menu bar.
inline constexpr int kTopBarSpace = 30;

/// Paints the window's background, and along its top the product and the graphics device.
void PaintTopBar(KXPaintContext& context, KXPoint windowSize, const std::string& deviceName,
                 const GraphicsMemory& memory);

}  // namespace voxtrel
