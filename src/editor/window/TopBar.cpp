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
constexpr int kDeviceMargin = 164;

constexpr KXColor kBrightText{200, 200, 200};
constexpr KXColor kVersionText{100, 100, 100};
constexpr KXColor kMemoryText{124, 124, 124};
constexpr KXColor kDividerShadow{18, 18, 18};
constexpr KXColor kDividerLight{66, 66, 66};

std::string DescribeMemory(const GraphicsMemory& memory) {
    if (memory.available < 0) return FormatText("%d MB Video RAM", memory.total);
    return FormatText("%d/%d MB Video RAM", memory.total - memory.available, memory.total);
}

}  // namespace

void PaintTopBar(KXPaintContext& context, KXPoint windowSize, const std::string& deviceName,
                 const GraphicsMemory& memory) {
    const int width = windowSize.x;
    context.FillRect({0, 0, width, windowSize.y}, kBlack);
    context.FillRect({0, 0, width, kHeight}, kBandFace);

    context.SetFont("Tahoma", 11);
    context.SetTextColor(kBrightText);
    context.DrawText(product::kName, {width - 275, 7, 200, 20}, KXPaintContext::kRight);
    context.SetTextColor(kVersionText);
    context.DrawText(FormatText("%d.%d.%d", product::kMajorVersion, product::kMinorVersion,
                                product::kPatchVersion),
                     {width - 65, 7, 100, 20});

    const int divider = width - kDividerMargin;
    context.DrawLine({divider, 0}, {divider, kHeight - 1}, kDividerShadow);
    context.DrawLine({divider - 1, 0}, {divider - 1, kHeight - 1}, kDividerLight);

    context.SetFont("Tahoma", 9);
    context.SetTextColor(kBrightText);
    context.DrawText(deviceName, {0, 2, width - kDeviceMargin, 0}, KXPaintContext::kRight);
    context.SetTextColor(kMemoryText);
    context.DrawText(DescribeMemory(memory), {0, 15, width - kDeviceMargin, 0},
                     KXPaintContext::kRight);
}

}  // namespace voxtrel
