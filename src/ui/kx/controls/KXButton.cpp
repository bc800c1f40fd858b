/*
 * Draws two kinds of clickable panel, one from a picture and one from a text label. Both keep a
 * hover flag through TrackHover and repaint when their state changes, but neither handles the
 * click itself here. The picture button derives its size from the artwork, while the text button
 * keeps the size it is given.
 */
#include "ui/kx/controls/KXButton.h"

#include "ui/kx/controls/ControlStyle.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr KXColor kDimmingVeil{0, 0, 0, 100};
constexpr KXColor kFace{44, 45, 49};
constexpr KXColor kHoveredFace{61, 63, 67};
constexpr KXColor kDisabledFace{30, 30, 31};
constexpr KXColor kDisabledText{134, 134, 134};

}  // namespace

KXButton::KXButton(KXObject* parent, KXPoint position, std::string_view artwork, bool twoFrames)
    : KXPanel(parent, position), twoFrames_(twoFrames) {
    // Needs `twoFrames_` to be set already, because the flag decides the width.
    SetImage(artwork);
}

void KXButton::SetImage(std::string_view artwork) {
    image_ = &GetArtwork(artwork);
    // With two frames, a picture of 64 by 20 makes a button of 32 by 20.
    const KXPoint size(twoFrames_ ? image_->width / 2 : image_->width, image_->height);
    SetSize(size);
    SetMinSize(size);
    Redraw();
}

void KXButton::SetActive(bool active) {
    // The exchange stores the new state and yields the old one, so setting the same state again
    // costs no repaint.
    if (std::exchange(active_, active) != active) Redraw();
}

void KXButton::SetDimmed(bool dimmed) {
    if (std::exchange(dimmed_, dimmed) != dimmed) Redraw();
}

void KXButton::SetHovered(bool hover) {
    if (std::exchange(hover_, hover) != hover) Redraw();
}

void KXButton::OnPaint(KXPaintContext& context) {
    const KXRect area = GetClientRect();
    // The source area moves one button width to the right for the active frame: from 0 to 32 in a
    // picture 64 wide. A button with a single frame looks the same whether active or not.
    context.DrawImage(*image_, area, area.Moved(active_ && twoFrames_ ? area.width : 0, 0));
    // Dimming wins over hovering, so a dimmed button shows no hover frame.
    if (dimmed_) {
        context.FillRect(area, kDimmingVeil);
    } else if (hover_) {
        context.DrawFrame(area, kWhite);
    }
}

void KXButton::OnMouse(KXMouse code) {
    TrackHover(*this, code, hover_);
}

KXSystemButton::KXSystemButton(KXObject* parent, KXPoint position, KXPoint size, std::string label)
    : KXPanel(parent, position, size), label_(std::move(label)) {}

void KXSystemButton::SetLabel(std::string label) {
    label_ = std::move(label);
    Redraw();
}

void KXSystemButton::SetFont(int pixelSize, bool bold) {
    fontSize_ = pixelSize;
    bold_ = bold;
    Redraw();
}

void KXSystemButton::SetTextColor(KXColor color) {
    textColor_ = color;
    Redraw();
}

void KXSystemButton::OnPaint(KXPaintContext& context) {
    const bool disabled = IsGreyed();
    const KXRect area = GetClientRect();
    // The greyed look takes precedence over the hover look.
    context.FillRect(area, disabled ? kDisabledFace : hover_ ? kHoveredFace : kFace);
    context.SetFont("Tahoma", float(fontSize_),
                    bold_ ? KXPaintContext::kBold : KXPaintContext::kRegular);
    context.SetTextColor(disabled ? kDisabledText : textColor_);
    context.DrawText(label_, {0, 0, area.width + 1, area.height + 1},
                     KXPaintContext::kCenter | KXPaintContext::kMiddle);
}

void KXSystemButton::OnMouse(KXMouse code) {
    TrackHover(*this, code, hover_);
}

}  // namespace voxtrel
