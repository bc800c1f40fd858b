/*
 * Edits a bound float either by dragging across the number or by typing into a child text box that
 * a plain click opens. The box's visibility is the typing state, so showing and hiding it switches
 * modes. Both ways of editing pass the new number through Constrained before storing it, and test
 * the pointer again after Begin, since the owner may unbind it there. UpdateSize then fits the
 * control to its text and has the parent lay out again if the size changed.
 */
#include "ui/kx/controls/KXControlFloat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "foundation/text/Format.h"
#include "foundation/text/Text.h"
#include "ui/kx/controls/ControlStyle.h"
#include "ui/kx/controls/KXTextControl.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr KXColor kNumberColor{116, 200, 243};
constexpr float kFontSize = 10, kTypingFontSize = 11;
constexpr int kTypingWidth = 40;
constexpr int kBoxInset = 2;
constexpr int kMaxTypedCharacters = 20;

// `scale` multiplies the stored value for the text and divides what is typed. With a scale of 100,
// a stored 0.5 shows as "50.0%", and typing 50 stores 0.5.
struct ModeRules {
    int shownDecimals, typedDecimals;
    const char* unit;
    float scale;
};

/// By KXDisplayMode. The degree sign is the ordinal indicator, U+00BA.
constexpr ModeRules kModeRules[] = {
    {1, 1, "", 1},  {0, 0, "", 1},  {1, 1, "º", 1}, {1, 1, "º", 1},
    {1, 1, "%", 1}, {1, 1, "º", 1}, {2, 3, "", 1},  {1, 1, "%", 100},
};

const ModeRules& RulesOf(KXDisplayMode mode) {
    // A mode outside the table gets the rules of the first entry.
    return kModeRules[size_t(mode) < std::size(kModeRules) ? size_t(mode) : 0];
}

/// The number that the text starts with, if it is finite.
std::optional<float> ParseLeadingNumber(std::string_view text) {
    const std::optional<float> number = ParseLeadingFloat(Trim(text));
    // Infinity and NaN count as no number, so they never reach the bound value by typing; NaN
    // would slip through the clamp.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

}  // namespace

KXControlFloat::KXControlFloat(KXObject* parent, KXPoint position, float* value,
                               const KXNumberFormat& format)
    : KXPanelControl(parent, position, {kTypingWidth, kHeight}),
      value_(value),
      format_(format),
      box_(CreateChild<KXTextBox>(this, KXPoint(kBoxInset, kBoxInset), KXPoint())) {
    box_->Hide();
    box_->SetLengthLimit(kMaxTypedCharacters);
    box_->SetCharFilter([this](int character) { return OnTypedChar(character); });
    // Clicking elsewhere therefore commits the text, just as Enter does.
    box_->SetKillFocusCallback([this] { EndEdit(true); });
    SetBackgroundColor(kControlBackground);
    UpdateSize();
}

void KXControlFloat::Bind(float* value) {
    // What was typed for one value must not land in another.
    if (value != value_) EndEdit(false);
    value_ = value;
    UpdateSize();
}

void KXControlFloat::SetFormat(const KXNumberFormat& format) {
    format_ = format;
    UpdateSize();
}

std::string KXControlFloat::FormatValue(bool forDisplay) const {
    const ModeRules& rules = RulesOf(format_.mode);
    float value = value_ ? *value_ : 0;
    if (format_.mode == KXDisplayMode::Integer) value = std::trunc(value);
    // Turns negative zero into plain zero, so that -0.4 cut to an integer does not print as "-0".
    if (value <= 0 && value >= -std::numeric_limits<float>::epsilon()) value = 0;
    // The text for typing leaves out the unit and may carry more decimals: 1.234 in the mode with
    // 2 and 3 decimals shows as "1.23" but is edited as "1.234".
    return FormatText("%.*f%s", forDisplay ? rules.shownDecimals : rules.typedDecimals,
                      value * rules.scale, forDisplay ? rules.unit : "");
}

KXPoint KXControlFloat::WantedSize(bool typing) const {
    if (!typing) return {MeasureText(FormatValue(true), "Verdana", kFontSize).x, kHeight};
    if (!autoWidth_) return {kTypingWidth, kHeight};
    // At least 20 pixels for the text plus 10 to spare, so the field is never narrower than 30
    // here.
    return {std::max(MeasureText(FormatValue(false), "Verdana", kTypingFontSize).x, 20) + 10,
            kHeight};
}

void KXControlFloat::UpdateSize() {
    Redraw();
    const KXPoint size = WantedSize(IsTyping());
    if (IsTyping()) box_->SetSize(size - KXPoint(2 * kBoxInset, 2 * kBoxInset));
    // The parent's layout is skipped unless the size really changed; the redraw above has already
    // covered a new number of equal width.
    if (size == GetSize()) return;
    SetSize(size);
    if (auto* parent = dynamic_cast<KXControlFloatParent*>(GetParent())) parent->LayoutComponents();
}

float KXControlFloat::Constrained(float value) const {
    // Limits apply only when min is below max; equal or reversed ones mean no limits.
    if (format_.min < format_.max) value = std::clamp(value, format_.min, format_.max);
    if (format_.mode != KXDisplayMode::WrappedAngle) return value;
    // fmod keeps the sign of its input, hence the correction below: 370 becomes 10, and -30
    // becomes 330.
    value = std::fmod(value, 360.0f);
    return value < 0 ? value + 360 : value;
}

// Typing

bool KXControlFloat::IsTyping() const {
    return box_->IsVisible();
}

void KXControlFloat::BeginEdit() {
    // Whatever is being typed commits first: that may change this value too.
    SetFocus();
    // Tells the handler where typing is now, so that the next Tab continues from this control.
    if (tabHandler_) tabHandler_->SetCurrentControl(tabIndex_);
    box_->SetText(FormatValue(false));
    box_->Show(true);
    // Must follow Show, because the size depends on whether the box is visible.
    UpdateSize();
    box_->SelectAll();
    box_->SetFocus();
}

void KXControlFloat::EndEdit(bool commit) {
    if (!IsTyping()) return;
    // Hiding comes before the commit: a nested call, from the box losing the focus or from the
    // owner's callback, then finds no typing and cannot commit twice.
    box_->Hide();
    if (value_ && commit) Commit(box_->GetText());
    UpdateSize();
}

void KXControlFloat::Commit(std::string text) {
    const float old = *value_;
    // Accepts a decimal comma, so "1,5" is read as 1.5.
    std::ranges::replace(text, ',', '.');
    Notify(KXPhase::Begin);
    if (!value_) return;
    // Text without a number keeps the stored value, though that still passes through the limits
    // below.
    const std::optional<float> typed = ParseLeadingNumber(text);
    *value_ = Constrained(typed ? *typed / RulesOf(format_.mode).scale : *value_);
    // An unchanged value sends no End, so a Begin may stand alone.
    if (*value_ != old) Notify(KXPhase::End);
}

void KXControlFloat::OnDestroy() {
    EndEdit(true);
}

bool KXControlFloat::OnTypedChar(int character) {
    const bool ends = character == key::kEnter || character == key::kEscape;
    if (ends) EndEdit(character == key::kEnter);
    // Enter, Escape and Tab are kept out of the text; the first two have just closed the box.
    return !ends && character != key::kTab;
}

void KXControlFloat::AddToTabOrder(KXTabHandler* handler) {
    tabHandler_ = handler;
    if (handler) tabIndex_ = handler->AddControl(this);
}

bool KXControlFloat::ActivateByTab() {
    BeginEdit();
    return true;
}

// Dragging

void KXControlFloat::OnMouse(KXMouse code) {
    if (!value_) {
        EndDrag();
        return EndEdit(true);
    }
    if (code == KXMouse::Enter && !IsTyping()) SetCursorShape(KXCursor::SizeWestEast);
    if (code == KXMouse::Leave) SetCursorShape(KXCursor::Arrow);
    if (code == KXMouse::LeftDown && !IsTyping()) {
        dragging_ = true;
        moved_ = false;
        // Screen coordinates, because a drag can resize the control and make its parent move it,
        // which would shift coordinates relative to the control.
        lastPointer_ = GetScreenCursor();
        CaptureMouse();
    }
    if (code == KXMouse::Move && dragging_) DragTo(GetScreenCursor());
    if (code == KXMouse::LeftUp) {
        EndDrag();
        // EndDrag leaves `moved_` as it was, so it can still tell a click from a drag. Only a
        // release on the control without any travel starts typing.
        if (!moved_ && GetClientRect().Touches(GetCursorPosition())) BeginEdit();
    }
}

float KXControlFloat::DragStep() const {
    const bool smallRange = format_.min < format_.max && format_.max <= 100;
    // Integer mode takes five pixels per unit at speed 1. The stored value keeps its fraction
    // during the drag, and only the text is truncated.
    const float step = format_.mode == KXDisplayMode::Integer ? 0.2f : smallRange ? 0.01f : 0.5f;
    // Shift wins when Control is held as well.
    const float gear = IsKeyDown(key::kShift) ? 3 : IsKeyDown(key::kControl) ? 0.2f : 1;
    return step * format_.dragSpeed * gear;
}

void KXControlFloat::DragTo(KXPoint pointer) {
    const KXPoint travel = pointer - std::exchange(lastPointer_, pointer);
    if (travel == KXPoint()) return;
    // Begin waits for the first real movement, so a plain click sends no phases from here.
    if (!std::exchange(moved_, true)) Notify(KXPhase::Begin);
    if (!value_) return;

    // Right and up both increase the value: at a step of 0.5, moving 4 right and 2 up adds 3.
    const float step = DragStep();
    *value_ = Constrained(*value_ + (float(travel.x) * step - float(travel.y) * step));
    UpdateSize();
    Notify(KXPhase::Change);
    RedrawNow();
}

void KXControlFloat::EndDrag() {
    // The flag is cleared before the capture is released, because losing the capture calls this
    // method again and would otherwise send End twice.
    if (!std::exchange(dragging_, false)) return;
    ReleaseMouseCapture();
    if (!moved_) return;
    UpdateSize();
    Notify(KXPhase::End);
}

void KXControlFloat::OnCaptureChanged() {
    // Losing the capture in the middle of a drag ends it with the value reached so far; the old
    // one is not restored.
    EndDrag();
}

void KXControlFloat::OnPaint(KXPaintContext& context) {
    if (IsTyping()) {
        context.FillRect(GetClientRect(), kBlack);
        return context.DrawFrame(GetClientRect(), kNumberColor);
    }
    KXPanel::OnPaint(context);
    const KXColor color = value_ ? kNumberColor : kUnboundText;
    context.SetFont("Verdana", kFontSize);
    context.SetTextColor(color);
    context.DrawText(FormatValue(true), {0, 2});

    // The dots stop short of the unit.
    const bool hasUnit = *RulesOf(format_.mode).unit != '\0';
    // With a unit, the typing form is measured since it omits the unit; modes that have one use
    // the same decimals in both forms, so the width fits the digits shown.
    const KXPoint number = context.MeasureText(FormatValue(!hasUnit));
    for (int x = 0; x < number.x; x += 2) context.FillRect({x, number.y + 1, 1, 1}, color);
}

}  // namespace voxtrel
