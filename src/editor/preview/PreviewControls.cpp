/*
 * Draws two skinned controls for the preview, taking their look from pictures and their behaviour
 * from the KX base classes. The button picks one frame out of a strip; the drop-down joins two
 * parts of a wider picture to fit its box, then paints its label clear of the arrow.
 */
#include "editor/preview/PreviewControls.h"

#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

// The order of the frames in the picture, from left to right, used as an index into it.
enum ButtonFrame { kActiveFrame, kNormalFrame, kHoveredFrame, kFrameCount };

constexpr KXColor kDimmingVeil{0, 0, 0, 100};
constexpr KXColor kHoverVeil{255, 255, 255, 20};
constexpr KXColor kHoverOutline{110, 112, 116};
constexpr KXColor kBoundText{190, 191, 191};
constexpr KXColor kUnboundText{75, 75, 75};

/// The part of the drop-down's picture that stays at the left when the box is narrower.
constexpr int kComboLeftCap = 10;
/// The label is centred left of the arrow, and clipped short of the arrow's edge.
constexpr int kLabelLeft = 2, kArrowWidth = 16, kArrowEdgeWidth = 26;
constexpr int kLabelTop = 6, kLabelBottomMargin = 4;
constexpr float kFontSize = 10;

}  // namespace

PreviewButton::PreviewButton(KXObject* parent, KXPoint position, std::string_view artwork)
    : KXButton(parent, position, artwork) {
    // The picture is three frames wide, so a strip of 120 gives a button of 40.
    const KXPoint size(GetImage().width / kFrameCount, GetImage().height);
    SetMinSize(size);
    SetSize(size);
}

void PreviewButton::OnPaint(KXPaintContext& context) {
    const KXRect area = GetClientRect();
    // Active wins over hovered. With frames 40 wide, the hovered one is read from x 80.
    const int frame = IsActive() ? kActiveFrame : IsHovered() ? kHoveredFrame : kNormalFrame;
    context.DrawImage(GetImage(), area, area.Moved(frame * area.width, 0));
    if (IsDimmed()) {
        context.FillRect(area, kDimmingVeil);
    } else if (IsHovered()) {
        context.DrawFrame(area, kHoverOutline);
    }
}

PreviewComboBox::PreviewComboBox(KXObject* parent, const KXRect& bounds, std::string_view items,
                                 int* value)
    : KXComboBox(parent, bounds.Position(), items, value) {
    // The base constructor takes only the position, so the size is set afterwards.
    SetSize(bounds.Size());
}

void PreviewComboBox::OnPaint(KXPaintContext& context) {
    const platform::Bitmap& image = GetArtwork("preview/drop_down");
    const KXRect area = GetClientRect();
    const KXRect cap(0, 0, kComboLeftCap, area.height);
    const KXRect rest(cap.width, 0, area.width - cap.width, area.height);
    context.DrawImage(image, cap, cap);
    // Takes the right end of the picture unscaled, so the arrow survives any narrowing. For a box
    // of 110 and a picture of 200, the cap covers 0 to 10 and the rest reads 100 to 200.
    context.DrawImage(image, rest, rest.Moved(image.width - area.width, 0));
    if (IsHovered()) {
        context.FillRect(area, kHoverVeil);
        context.DrawFrame(area, kHoverOutline);
    }

    // The clip ends ten pixels before the area in which the label is centred: in a box of 110 the
    // text is centred over 0 to 94 but cut at 86.
    context.SetClip({kLabelLeft, 0, area.width - kArrowEdgeWidth, area.height});
    context.SetFont("Tahoma", kFontSize, KXPaintContext::kBold);
    context.SetTextColor(GetValue() ? kBoundText : kUnboundText);
    context.DrawText(GetLabel(),
                     {0, kLabelTop, area.width - kArrowWidth, area.height - kLabelBottomMargin},
                     KXPaintContext::kCenter);
}

}  // namespace voxtrel
