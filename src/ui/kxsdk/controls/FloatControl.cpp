#include "ui/kxsdk/controls/FloatControl.h"

#include <algorithm>
#include <utility>

#include "foundation/text/Format.h"
#include "foundation/text/Text.h"
#include "ui/kxsdk/core/Input.h"
#include "ui/kxsdk/core/window.h"

namespace voxtrel::kxsdk::ui {
namespace {

constexpr Color kHint{0.5f, 0.5f, 0.5f};
/// A drag to the right or up adds a step a pixel, counted as a tenth of ten steps.
constexpr float kDragScale = 0.1f;
constexpr float kStepsPerDrag = 10;

/// The number that a text starts with, with a decimal point or comma.
std::optional<float> StringToFloat(std::string text) {
    std::ranges::replace(text, ',', '.');
    return ParseLeadingFloat(Trim(text));
}

}  // namespace

FloatControl::FloatControl() {
    tabStop = true;
    Subscribe(event_id::created, this, &FloatControl::OnCreated);
}

void FloatControl::OnCreated() {
    Subscribe(event_id::paint, this, &FloatControl::OnPaint);
    Subscribe(event_id::mouse_enter, [] { SetSystemCursor(Cursor::SizeWestEast); });
    Subscribe(event_id::mouse_leave, [] { SetSystemCursor(Cursor::Arrow); });
    Subscribe(event_id::mouse_down, this, &FloatControl::OnMouseDown);
    Subscribe(event_id::mouse_up, this, &FloatControl::OnMouseUp);
    Subscribe(event_id::mouse_move, this, &FloatControl::OnMouseMove);
    Subscribe(event_id::focus_gained, this, &FloatControl::OnFocusGained);
    SetColor(kTransparent);
    editSize_ = {Width(), Height()};

    box_.SetName(GetName() + "_input");
    box_.Create(*this, LocalRect());
    box_.SetColor(kWhite);
    box_.GetInside().textColor = kBlack;
    box_.GetInside().hintColor = kHint;
    box_.GetInside().selectAllOnFocus = true;
    box_.tabStop = false;
    box_.SetEnabled(false);
    box_.SetVisible(false);
    box_.Subscribe(event_id::clicked, [this] { OnEditEnded(true); });
    box_.Subscribe(event_id::cancelled, [this] { OnEditEnded(false); });

    SetEnabled(false);
    Refresh(false);
}

// The value

void FloatControl::BindValue(float* value) {
    if (!value) return;
    SetEnabled(true);
    value_ = value;
    Clamp();
    Refresh(false);
}

void FloatControl::Clamp() {
    if (*value_ > maximum) {
        *value_ = wrap ? minimum : maximum;
    } else if (!(*value_ >= minimum)) {  // Also what is not a number.
        *value_ = wrap ? maximum : minimum;
    }
}

std::string FloatControl::FormatValue() const {
    return FormatText("%.*f", decimals, value_ ? double{*value_} : 0.0);
}

void FloatControl::Refresh(bool notify) {
    const std::string number = FormatValue();
    GetPainter().SetFont(font);
    numberSize_ = GetPainter().MeasureText(number);
    box_.GetInside().SetText(number);
    label_ = number + suffix;
    FitToLabel();
    if (notify && IsEnabled()) Raise(event_id::value_changed, value_);
}

Size FloatControl::FittedSize() const {
    return editing_ ? editSize_ : Size{numberSize_.width + labelPadding + 1, Height()};
}

void FloatControl::FitToLabel() {
    SetSize(FittedSize());
}

bool FloatControl::IsFitted() {
    const std::string number = FormatValue();
    if (label_ != number + suffix) return false;
    GetPainter().SetFont(font);
    return GetPainter().MeasureText(number) == numberSize_ &&
           Size{Width(), Height()} == FittedSize();
}

void FloatControl::OnPaint() {
    if (editing_) return;
    // The owner may have changed the value, the font or the padding. Refreshing asks for a paint,
    // so only a change is applied.
    if (!IsFitted()) Refresh(false);

    painter& painter = GetPainter();
    const Color ink = IsEnabled() ? textColor : disabledColor;
    const int underlineY = numberSize_.height + (Height() - numberSize_.height) / 2;
    painter.FillRect(LocalRect(), GetColor());
    painter.SetFont(font);
    painter.SetAlignment(TextAlign::Near, TextAlign::Center);
    painter.DrawText(LocalRect(), label_, ink);
    painter.DrawLine({0, underlineY}, {numberSize_.width, underlineY}, {ink, /*dotted=*/true});
}

// Dragging

void FloatControl::OnMouseDown(Button button) {
    if (button != Button::Left) return;
    lastMouse_ = GetCursorPosition(*this);
    pressed_ = true;
    CaptureMouse();
}

void FloatControl::OnMouseMove() {
    if (!HasCapture() || !value_) return;
    const Point cursor = GetCursorPosition(*this);
    const Point moved = cursor - std::exchange(lastMouse_, cursor);
    dragged_ = true;
    *value_ += (float(moved.x) * kDragScale - float(moved.y) * kDragScale) * (step * kStepsPerDrag);
    Clamp();
    Refresh(true);
}

void FloatControl::OnMouseUp(Button button) {
    if (button != Button::Left) return;
    ReleaseMouse();
    // Only a press and a release with no drag between them are a click. A drag whose capture was
    // taken away has had its release already, so the real one comes unpressed.
    const bool click = std::exchange(pressed_, false) && !std::exchange(dragged_, false);
    dragged_ = false;
    if (!click) return;
    SetSystemCursor(Cursor::Arrow);
    OpenEditor();
}

// Typing

void FloatControl::OnFocusGained(FocusReason reason) {
    if (reason == FocusReason::Tab) OpenEditor();
}

void FloatControl::OpenEditor() {
    editing_ = true;
    FitToLabel();
    box_.SetEnabled(true);
    box_.SetVisible(true);
    GetWindow().SetFocusWidget(&box_, FocusReason::Control);
}

void FloatControl::OnEditEnded(bool accepted) {
    editing_ = false;
    // A hidden box that kept the focus would go on blinking.
    GetWindow().SetFocusWidget(this, FocusReason::Control);
    box_.SetEnabled(false);
    box_.SetVisible(false);

    const auto typed = accepted && value_ ? StringToFloat(box_.GetText()) : std::nullopt;
    if (typed) {
        *value_ = *typed;
        Clamp();
    }
    Refresh(/*notify=*/typed.has_value());

    const Point cursor = GetCursorPosition(*this);
    SetSystemCursor(LocalRect().Touches(cursor.x, cursor.y) ? Cursor::SizeWestEast : Cursor::Arrow);
}

}  // namespace voxtrel::kxsdk::ui
