#include "ui/kxsdk/controls/InputBox.h"

#include "ui/kxsdk/core/window.h"

namespace voxtrel::kxsdk::ui {
namespace {

constexpr int kMargin = 3;
constexpr Color kBackground{0.1f, 0.1f, 0.1f};

/// One pixel wider than the room for text, so that a caret at its right edge shows.
Rect MarginsRect(const widget& box) {
    return {kMargin, kMargin, box.Width() - 2 * kMargin + 1, box.Height() - 2 * kMargin};
}

}  // namespace

InputBox::InputBox() {
    SetColor(kBackground);
    tabStop = true;
    Subscribe(event_id::created, this, &InputBox::OnCreated);
}

void InputBox::OnCreated() {
    Subscribe(event_id::paint, this, &InputBox::OnPaint);
    Subscribe(event_id::resized, this, &InputBox::OnResized);
    Subscribe(event_id::focus_gained, this, &InputBox::OnFocusGained);

    margins_.SetName(GetName() + "_margins");
    margins_.Create(*this, MarginsRect(*this));
    inside_.SetName(GetName() + "_inside");
    inside_.Create(margins_, {0, 0, margins_.Width() - 1, margins_.Height()});
    inside_.SetColor(GetColor());
}

void InputBox::OnPaint() {
    GetPainter().FillRect(LocalRect(), GetColor());
    GetPainter().DrawRect(LocalRect(), {borderColor});
}

void InputBox::OnResized() {
    margins_.SetRect(MarginsRect(*this));
}

void InputBox::OnFocusGained() {
    GetWindow().SetFocusWidget(&inside_, FocusReason::Control);
}

}  // namespace voxtrel::kxsdk::ui
