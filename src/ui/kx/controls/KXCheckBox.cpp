/*
 * Paints and toggles bools that belong to the owner, reached through a pointer that may be null. A
 * single box reads its bool at every paint and flips it when the left button is released, between
 * Begin and End. The three-axis control holds no state of its own besides its boxes: it hands each
 * one a neighbouring bool and passes their phases on.
 */
#include "ui/kx/controls/KXCheckBox.h"

#include "ui/kx/controls/ControlStyle.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr int kBoxSize = 14;
constexpr int kLabelledWidth = 200;
constexpr int kLabelLeft = 20;
constexpr KXColor kBackground{45, 45, 45};
constexpr KXColor kLabelColor{200, 200, 200};
constexpr KXColor kAxisColor{216, 217, 217};
/// Each axis's name, and its box to the right of it.
constexpr int kAxisPitch = 36, kAxisBoxOffset = 12;
constexpr int kAxesWidth = 100;
constexpr float kAxisFontSize = 10;
constexpr const char* kAxisNames[] = {"X", "Y", "Z"};

}  // namespace

// The size is picked while `label` still has its text: base classes are initialised before
// `label_` moves it away.
KXCheckBox::KXCheckBox(KXObject* parent, KXPoint position, bool* value, std::string label)
    : KXPanelControl(parent, position, {label.empty() ? kBoxSize : kLabelledWidth, kBoxSize}),
      value_(value),
      label_(std::move(label)) {
    SetBackgroundColor(kBackground);
}

void KXCheckBox::Bind(bool* value) {
    value_ = value;
    // An unbound box ignores the mouse and would miss the Leave, so the hover flag must be dropped
    // here.
    hover_ = hover_ && value;
    Redraw();
}

void KXCheckBox::SetFont(std::string family, float pixelSize) {
    fontName_ = std::move(family);
    fontSize_ = pixelSize;
    Redraw();
}

void KXCheckBox::OnPaint(KXPaintContext& context) {
    const KXRect box(0, 0, kBoxSize, kBoxSize);
    // The artwork holds the unchecked picture at x 0 and the checked one at x 14.
    context.DrawImage(GetArtwork("toolkit/check_box"), box,
                      box.Moved(value_ && *value_ ? kBoxSize : 0, 0));
    if (hover_) context.DrawFrame(box, kWhite);
    if (label_.empty()) return;

    // The box is already drawn, so the clip keeps the base class's painting and the label off it.
    context.SetClip({kBoxSize, 0, GetSize().x, kBoxSize});
    KXPanel::OnPaint(context);
    context.SetFont(fontName_, fontSize_);
    context.SetTextColor(kLabelColor);
    context.DrawText(label_, {kLabelLeft, 0});
}

void KXCheckBox::OnMouse(KXMouse code) {
    if (!value_) return;
    TrackHover(*this, code, hover_);
    if (code != KXMouse::LeftUp) return;
    Notify(KXPhase::Begin);
    // The owner may have bound another bool, or none, during Begin; the flip applies to whatever
    // is bound now.
    if (value_) *value_ = !*value_;
    Notify(KXPhase::End);
    Redraw();
}

KXMultiCheckBox::KXMultiCheckBox(KXObject* parent, KXPoint position)
    : KXPanelControl(parent, position, {kAxesWidth, kBoxSize}) {
    for (size_t i = 0; i < boxes_.size(); ++i) {
        // The boxes start at 12, 48 and 84, so the last one ends at 98, inside the width of 100.
        boxes_[i] = CreateChild<KXCheckBox>(this, KXPoint(kAxisBoxOffset + kAxisPitch * int(i), 0),
                                            nullptr);
        boxes_[i]->SetNotify([this](KXPhase phase) { Notify(phase); });
    }
    SetBackgroundColor(kControlBackground);
}

void KXMultiCheckBox::Bind(bool* values) {
    // Null is passed on as null and never offset, since the boxes recognise the unbound state by
    // it.
    for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->Bind(values ? values + i : nullptr);
    Redraw();
}

void KXMultiCheckBox::OnPaint(KXPaintContext& context) {
    KXPanel::OnPaint(context);
    context.SetFont("Verdana", kAxisFontSize);
    // Bind sets or clears all three boxes together, so the first one answers for the others.
    context.SetTextColor(boxes_[0]->GetValue() ? kAxisColor : kUnboundText);
    for (size_t i = 0; i < boxes_.size(); ++i)
        context.DrawText(kAxisNames[i], {kAxisPitch * int(i), 1});
}

}  // namespace voxtrel
