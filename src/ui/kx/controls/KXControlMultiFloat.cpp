/*
 * Lays number fields for neighbouring floats in one row and can keep them in proportion. Each
 * field reports its phases here with its index; while the link is on, the other values are
 * recomputed from saved_ before the phase goes on to the owner. Binding, turning the link on and
 * SnapshotLinkedValues set those saved proportions, and a change in a field only reads them.
 */
#include "ui/kx/controls/KXControlMultiFloat.h"

#include <algorithm>

#include "ui/kx/controls/ControlStyle.h"
#include "ui/kx/core/KXArtwork.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr int kGap = 12;
constexpr int kLinkSize = 18;
constexpr int kLinkRoom = 24;

}  // namespace

KXControlMultiFloat::KXControlMultiFloat(KXObject* parent, KXPoint position, int count,
                                         float* values, const KXNumberFormat& format, bool withLink)
    : KXPanelControl(parent, position), values_(values), saved_(size_t(count)), hasLink_(withLink) {
    for (size_t i = 0; i < saved_.size(); ++i) {
        auto* field =
            CreateChild<KXControlFloat>(this, KXPoint(), values ? values + i : nullptr, format);
        field->SetNotify([this, i](KXPhase phase) { OnComponentNotify(i, phase); });
        components_.push_back(field);
    }
    KXControlMultiFloat::LayoutComponents();
    KXControlMultiFloat::SetBackgroundColor(kControlBackground);
}

void KXControlMultiFloat::Bind(float* values, bool* link) {
    values_ = values;
    for (size_t i = 0; i < components_.size(); ++i)
        components_[i]->Bind(values ? values + i : nullptr);
    // Has to precede the snapshot, which reads both link_ and values_. A control built without a
    // link ignores the flag it is given.
    link_ = hasLink_ ? link : nullptr;
    SnapshotLinkedValues();
    Redraw();
}

void KXControlMultiFloat::Refresh() {
    for (KXControlFloat* field : components_) field->UpdateSize();
    Redraw();
}

void KXControlMultiFloat::SnapshotLinkedValues() {
    if (IsLinked() && values_) saved_.assign(values_, values_ + saved_.size());
}

void KXControlMultiFloat::SetAutoWidth(bool on) {
    for (KXControlFloat* field : components_) field->SetAutoWidth(on);
}

void KXControlMultiFloat::SetBackgroundColor(KXColor color) {
    KXPanelControl::SetBackgroundColor(color);
    for (KXControlFloat* field : components_) field->SetBackgroundColor(color);
}

void KXControlMultiFloat::AddToTabOrder(KXTabHandler* handler) {
    for (KXControlFloat* field : components_) field->AddToTabOrder(handler);
}

// The present width may already contain the growth of the field being typed in, so that is taken
// out before the largest growth is added. At 200, with that field grown by 8 and another able to
// grow by 5, the result is 200 - 8 + 8 = 200.
int KXControlMultiFloat::GetWidthWhileTyping() const {
    int shown = GetSize().x, growth = 0;
    for (const KXControlFloat* field : components_) {
        const int grows = field->GetWidth(/*typing=*/true) - field->GetWidth(/*typing=*/false);
        if (field->IsTyping()) shown -= grows;
        growth = std::max(growth, grows);
    }
    return shown + growth;
}

// Fields 30 and 40 wide go to 0 and 42; the link then starts at 94, and the width is 118, or 94
// without a link.
void KXControlMultiFloat::LayoutComponents() {
    int x = 0;
    for (KXControlFloat* field : components_) {
        field->SetPosition({x, 0});
        x += field->GetSize().x + kGap;
    }
    linkX_ = x;
    SetSize({hasLink_ ? x + kLinkRoom : x, KXControlFloat::kHeight});
    Redraw();
}

void KXControlMultiFloat::OnComponentNotify(size_t sender, KXPhase phase) {
    // Nothing may change before the owner has seen Begin, and 0 is in proportion to nothing.
    if (phase != KXPhase::Begin && IsLinked() && values_ && saved_[sender] != 0) {
        // Scales from the saved values and not the present ones, so the steps of a drag pile up no
        // rounding errors. With 2, 4, 6 saved and the first now 3, the others become 6 and 9.
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (i != sender) values_[i] = saved_[i] / saved_[sender] * values_[sender];
        }
        Refresh();
    }
    Notify(phase);
}

void KXControlMultiFloat::OnPaint(KXPaintContext& context) {
    KXPanel::OnPaint(context);
    context.SetFont("Verdana", 10);
    context.SetTextColor(values_ ? kEntryFrame : kUnboundText);
    for (size_t i = 1; i < components_.size(); ++i) {
        context.DrawText(",", components_[i]->GetPosition() + KXPoint(1 - kGap, 2));
    }
    if (hasLink_) {
        context.DrawImage(GetArtwork("toolkit/link"), {linkX_, 0, kLinkSize, kLinkSize},
                          {IsLinked() ? kLinkSize : 0, 0, kLinkSize, kLinkSize});
    }
}

void KXControlMultiFloat::OnMouse(KXMouse code) {
    const int x = GetCursorPosition().x;
    if (!IsLeftPress(code) || !link_ || !values_ || x <= linkX_ || x >= linkX_ + kLinkSize) return;
    *link_ = !*link_;
    // Stores something only if this click turned the link on, so the proportions are those of that
    // moment.
    SnapshotLinkedValues();
    Redraw();
}

}  // namespace voxtrel
