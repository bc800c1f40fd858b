#include "ui/kx/controls/KXColorPicker.h"

#include "ui/kx/controls/ControlStyle.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/dialogs/KXColorDialog.h"

namespace voxtrel {
namespace {

constexpr KXPoint kSize(30, 14);
/// Without a colour to edit, the swatch is grey and struck through in red.
constexpr KXColor kUnboundFill{100, 100, 100};
constexpr KXColor kStrike{255, 0, 0};
constexpr int kStrikeWidth = 2;

}  // namespace

KXColorPicker::KXColorPicker(KXObject* parent, KXPoint position, Color8* value)
    : KXPanelControl(parent, position, kSize), value_(value) {}

void KXColorPicker::Bind(Color8* value) {
    value_ = value;
    Redraw();
}

void KXColorPicker::OnPaint(KXPaintContext& context) {
    const KXRect area = GetClientRect();
    context.FillRect(area, value_ ? KXColor{value_->r, value_->g, value_->b} : kUnboundFill);
    context.DrawFrame(area, hover_ ? kWhite : kBlack);
    if (value_) return;

    const int side = area.height;
    const int left = (area.width - side) / 2;
    context.SetLineColor(kBlack, kStrikeWidth);
    context.DrawLine({left, 1}, {left + side, side + 1});
    context.SetLineColor(kStrike, kStrikeWidth);
    context.DrawLine({left, 0}, {left + side, side});
}

void KXColorPicker::OnMouse(KXMouse code) {
    TrackHover(*this, code, hover_);
    if (code == KXMouse::LeftDown && value_) Edit();
}

void KXColorPicker::Edit() {
    // The dialog works on a copy: the owner may bind another colour, or none, while it is open.
    KXColor edited{value_->r, value_->g, value_->b, value_->a};
    KXColorDialog dialog(this, &edited);
    dialog.SetNotify([&](KXPhase phase) {
        if (value_) *value_ = {edited.r, edited.g, edited.b, edited.a};
        Notify(phase);
        Redraw();
    });
    Notify(KXPhase::Begin);
    dialog.DoModal();
    Redraw();
}

}  // namespace voxtrel
