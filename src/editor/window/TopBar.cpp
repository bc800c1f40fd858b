/*
 * Paints the window's background and the band along its top, keeping nothing from one call to the
 * next. The fills come first, because later drawing covers earlier drawing. The texts and the
 * divider are placed by their distance from the right edge, so they follow that edge when the
 * window's width changes.
 */
#include "editor/window/TopBar.h"

#include "foundation/Product.h"
#include "foundation/text/Format.h"
#include "render/core/Renderer.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/core/KXPalette.h"

namespace voxtrel {
namespace {

constexpr int kHeight = 28;

// From the window's right edge.
constexpr int kDividerMargin = 148;
// Leaves 16 pixels between the device's lines and the divider, 164 against 148.
constexpr int kDeviceMargin = 164;
// The name's box ends 75 pixels from the right edge (275 less its width of 200), which leaves 10
// before the version.
constexpr int kNameMargin = 275, kVersionMargin = 65;

/// The product's name ends where its version begins; the device's two lines end before the
/// divider.
constexpr KXPoint kNameSize(200, 20), kVersionSize(100, 20);
constexpr int kNameTop = 7;
constexpr int kDeviceTop = 2, kMemoryTop = 15;
constexpr float kNameFontSize = 11, kDeviceFontSize = 9;

constexpr KXColor kBrightText{200, 200, 200};
constexpr KXColor kVersionText{100, 100, 100};
constexpr KXColor kMemoryText{124, 124, 124};
constexpr KXColor kDividerShadow{18, 18, 18};
constexpr KXColor kDividerLight{66, 66, 66};

/// Empty where the driver gives no figure, rather than a false "0 MB".
std::string DescribeMemory(const GraphicsMemory& memory) {
    if (memory.total <= 0) return {};
    if (memory.available < 0) return FormatText("%d MB Video RAM", memory.total);
    // The first figure is the memory in use: a total of 8192 with 6144 available gives "2048/8192
    // MB Video RAM".
    return FormatText("%d/%d MB Video RAM", memory.total - memory.available, memory.total);
}

}  // namespace

void PaintTopBar(KXPaintContext& context, KXPoint windowSize, const std::string& deviceName,
                 const GraphicsMemory& memory) {
    const int width = windowSize.x;
    context.FillRect({0, 0, width, windowSize.y}, kBlack);
    context.FillRect({0, 0, width, kHeight}, kBandFace);

    context.SetFont("Tahoma", kNameFontSize);
    context.SetTextColor(kBrightText);
    context.DrawText(product::kName, {width - kNameMargin, kNameTop, kNameSize.x, kNameSize.y},
                     KXPaintContext::kRight);
    context.SetTextColor(kVersionText);
    context.DrawText(FormatText("%d.%d.%d", product::kMajorVersion, product::kMinorVersion,
                                product::kPatchVersion),
                     {width - kVersionMargin, kNameTop, kVersionSize.x, kVersionSize.y});

    // Two lines side by side make the groove: in a window 1000 wide, the dark one is at x 852 and
    // the light one at 851.
    const int divider = width - kDividerMargin;
    context.DrawLine({divider, 0}, {divider, kHeight - 1}, kDividerShadow);
    context.DrawLine({divider - 1, 0}, {divider - 1, kHeight - 1}, kDividerLight);

    context.SetFont("Tahoma", kDeviceFontSize);
    context.SetTextColor(kBrightText);
    // The box starts at the window's left edge, so its width is also where the text ends, and a
    // long name grows leftwards.
    context.DrawText(deviceName, {0, kDeviceTop, width - kDeviceMargin, 0}, KXPaintContext::kRight);
    context.SetTextColor(kMemoryText);
    context.DrawText(DescribeMemory(memory), {0, kMemoryTop, width - kDeviceMargin, 0},
                     KXPaintContext::kRight);
}

}  // namespace voxtrel
