#include "ui/kxsdk/controls/InputInsidePanel.h"

#include <algorithm>

#include "foundation/text/Text.h"
#include "platform/window/Desktop.h"
#include "ui/kxsdk/core/Input.h"
#include "ui/kxsdk/core/window.h"

namespace voxtrel::kxsdk::ui {
namespace {

enum MenuCommand { kCut = 1, kCopy, kPaste, kDelete, kSelectAll };

constexpr int kBlinkMs = 500;
constexpr char16_t kMaskDot = u'\u25CF';
constexpr Point kCandidateOffset{36, 3};
constexpr Color kSelection{0.2f, 0.6f, 1};
constexpr Color kCompositionLit{0.578f, 0.578f, 0.578f};
constexpr Color kCompositionDark{0.278f, 0.278f, 0.278f};

}  // namespace

InputInsidePanel::InputInsidePanel(widget& box) : box_(box) {
    contextMenu_.AppendItem(kCut, "Cut");
    contextMenu_.AppendItem(kCopy, "Copy");
    contextMenu_.AppendItem(kPaste, "Paste");
    contextMenu_.AppendItem(kDelete, "Delete");
    contextMenu_.AppendSeparator();
    contextMenu_.AppendItem(kSelectAll, "Select All");
    Subscribe(event_id::created, this, &InputInsidePanel::OnCreated);
}

void InputInsidePanel::OnCreated() {
    viewWidth_ = Width();
    extraWidth_ = 2 * Height();

    Subscribe(event_id::paint, this, &InputInsidePanel::OnPaint);
    Subscribe(event_id::timer, this, &InputInsidePanel::OnTimer);
    Subscribe(event_id::parent_resized, this, &InputInsidePanel::OnParentResized);
    Subscribe(event_id::character, this, &InputInsidePanel::OnChar);
    Subscribe(event_id::key_down, this, &InputInsidePanel::OnKeyDown);
    Subscribe(event_id::mouse_enter, [] { SetSystemCursor(Cursor::IBeam); });
    Subscribe(event_id::mouse_leave, [] { SetSystemCursor(Cursor::Arrow); });
    Subscribe(event_id::mouse_down, this, &InputInsidePanel::OnMouseDown);
    Subscribe(event_id::mouse_up, this, &InputInsidePanel::OnMouseUp);
    Subscribe(event_id::mouse_move, this, &InputInsidePanel::OnMouseMove);
    Subscribe(event_id::double_click, this, &InputInsidePanel::SelectAll);
    Subscribe(event_id::focus_gained, [this] { OnFocusChanged(true); });
    Subscribe(event_id::focus_lost, [this] { OnFocusChanged(false); });
    Subscribe(event_id::ime, this, &InputInsidePanel::OnIme);
}

// Editing

std::string InputInsidePanel::GetText() const {
    return WideToUtf8(text_);
}

std::string InputInsidePanel::GetSelectedText() const {
    return WideToUtf8(text_.substr(std::min(caret_, anchor_), std::abs(caret_ - anchor_)));
}

void InputInsidePanel::SetText(std::string_view text) {
    SelectAll();
    DeleteSelection(/*notify=*/false);
    InsertText(Utf8ToWide(text));
    caretOn_ = false;
}

/// Trims a text to what may go in. False when the input mode refuses it.
bool InputInsidePanel::Admit(std::u16string& text, int replacedLength) const {
    std::erase_if(text, [](char16_t unit) { return unit == u'\r' || unit == u'\n'; });
    if (inputMode != InputMode::AnyText) {
        const char16_t* digits =
            inputMode == InputMode::Decimal ? u"0123456789" : u"0123456789abcdefABCDEF";
        if (text.find_first_not_of(digits) != text.npos) return false;
    }
    const size_t room = maxLength - std::min<size_t>(maxLength, Length() - replacedLength);
    if (text.size() > room) {
        text.resize(room);
        platform::Beep();
    }
    return true;
}

void InputInsidePanel::InsertText(std::u16string text) {
    if (!Admit(text, 0)) return;
    text_.insert(caret_, text);
    caret_ += int(text.size());
    FinishEdit(/*notify=*/true);
}

void InputInsidePanel::ReplaceComposition(bool notify) {
    // An undo or a paste may have shortened the text under the composition.
    composition_.start = std::min(composition_.start, Length());
    composition_.length = std::min(composition_.length, Length() - composition_.start);

    const ime_state& ime = GetWindow().GetImeState();
    std::u16string text = ime.GetCompositionText();
    if (!Admit(text, composition_.length)) return;
    text_.replace(composition_.start, composition_.length, text);
    composition_.length = int(text.size());
    caret_ = composition_.start + std::clamp(ime.GetCompositionCursor(), 0, composition_.length);
    FinishEdit(notify);
}

void InputInsidePanel::DeleteRange(int start, int count, bool notify) {
    if (count == 0) return;
    text_.erase(start, count);
    caret_ = start;
    FinishEdit(notify);
}

void InputInsidePanel::DeleteSelection(bool notify) {
    DeleteRange(std::min(caret_, anchor_), std::abs(caret_ - anchor_), notify);
}

void InputInsidePanel::FinishEdit(bool notify) {
    MoveCaret(caret_, false);
    FitToText();
    history_.Push(text_);
    if (notify) box_.Raise(event_id::value_changed);
}

void InputInsidePanel::CopySelection() {
    if (!masked) platform::SetClipboardText(GetSelectedText());
}

void InputInsidePanel::CutSelection() {
    if (masked) return;
    CopySelection();
    DeleteSelection();
}

void InputInsidePanel::PasteClipboard() {
    std::u16string text = Utf8ToWide(platform::ClipboardText());
    DeleteSelection();
    InsertText(std::move(text));
    ScrollToCaret();
}

void InputInsidePanel::Restore(const std::u16string* snapshot) {
    if (!snapshot) return;
    text_ = *snapshot;
    MoveCaret(Length(), false);
    FitToText();
}

// The caret and the selection

/// The index one character before (-1) or after (1) the caret, inside the text.
int InputInsidePanel::Neighbour(int direction) const {
    int index = caret_ + direction;
    if (index > 0 && index < Length() && IsLowSurrogate(text_[index])) index += direction;
    return std::clamp(index, 0, Length());
}

void InputInsidePanel::MoveCaret(int index, bool extendSelection) {
    caret_ = index;
    if (!extendSelection) anchor_ = index;
    ScrollToCaret();
}

void InputInsidePanel::SelectAll() {
    anchor_ = 0;
    MoveCaret(Length(), true);
}

int InputInsidePanel::IndexAtCursor() const {
    const int x = GetCursorPosition(*this).x;
    int index = 0;
    float left = 0;
    for (const platform::TextCluster& cluster : glyphAdvances_) {
        if (float(x) < left + cluster.width / 2) break;
        left += cluster.width;
        index += cluster.utf16Length;
    }
    return std::min(index, Length());
}

// Layout

std::string InputInsidePanel::GetDisplayText(int start, int count) const {
    const std::u16string part = text_.substr(std::min(start, Length()), count);
    return WideToUtf8(masked ? std::u16string(part.size(), kMaskDot) : part);
}

Size InputInsidePanel::Measure(int start, int count) const {
    GetPainter().SetFont(font);
    return GetPainter().MeasureText(GetDisplayText(start, count));
}

void InputInsidePanel::ScrollToCaret() {
    caretX_ = Measure(0, caret_).width;
    const int caretInView = GetRect().x + caretX_;
    const int x = std::min(std::max(caretInView, 0), viewWidth_) - caretX_;
    SetPosition({x, GetRect().y});
}

void InputInsidePanel::FitToText() {
    const int textWidth = Measure(0, Length()).width;
    const int needed = textWidth + extraWidth_;
    Rect rect = GetRect();
    if (needed > rect.width) {
        rect.width = needed;
    } else if (needed < viewWidth_) {
        rect.width = viewWidth_;
    }
    rect.x = std::min(viewWidth_ - textWidth, 0);
    caretOn_ = true;
    SetRect(rect);
}

void InputInsidePanel::OnParentResized(Size oldParentSize) {
    const int grownWidth = GetParent()->Width() - oldParentSize.width;
    const int grownHeight = GetParent()->Height() - oldParentSize.height;
    viewWidth_ += grownWidth;
    SetSize({Width() + grownWidth, Height() + grownHeight});
}

// Painting

void InputInsidePanel::OnPaint() {
    painter& painter = GetPainter();
    const Color background = box_.GetColor();
    const Color caretColor{1 - background.r, 1 - background.g, 1 - background.b};
    const bool blockIsCaret = composition_.length > 0 && composition_.style == ImeStyle::Block;

    if (focused_ && HasSelection()) {
        const int anchorX = Measure(0, anchor_).width;
        painter.FillRect({std::min(anchorX, caretX_), 0, std::abs(anchorX - caretX_), Height()},
                         kSelection);
    }
    if (caretOn_ && !HasSelection() && !blockIsCaret) {
        painter.DrawLine({caretX_, 0}, {caretX_, Height()}, {caretColor});
    }
    if (composition_.length > 0) PaintComposition(caretColor);

    painter.SetFont(font);
    painter.SetAlignment(TextAlign::Near, TextAlign::Center);
    if (!text_.empty()) {
        painter.DrawText(LocalRect(), GetDisplayText(0, Length()), textColor);
    } else if (alwaysShowHint || !caretOn_) {
        painter.DrawText(LocalRect(), hint, hintColor);
    }
}

void InputInsidePanel::PaintComposition(Color lineColor) {
    const Size size = Measure(composition_.start, composition_.length);
    const Rect area{Measure(0, composition_.start).width, (Height() - size.height) / 2, size.width,
                    size.height};
    if (composition_.style == ImeStyle::Underline) {
        const int y = std::min(area.Bottom(), Height() - 1);
        GetPainter().DrawLine({area.x, y}, {area.Right(), y}, {lineColor});
    } else if (composition_.style == ImeStyle::Block) {
        GetPainter().FillRect(area, caretOn_ ? kCompositionLit : kCompositionDark);
    }
}

void InputInsidePanel::OnTimer() {
    caretOn_ = !caretOn_;
    Invalidate();
}

// The keyboard

void InputInsidePanel::OnChar(char16_t unit) {
    if (unit == key::kEnter || unit == key::kEscape) {
        box_.Raise(unit == key::kEnter ? event_id::clicked : event_id::cancelled);
        return;
    }
    if (IsControlDown()) return;

    if (unit == key::kBackspace) {
        if (!HasSelection()) anchor_ = Neighbour(-1);
        DeleteSelection();
    } else {
        DeleteSelection();
        InsertText({unit});
    }
    box_.Raise(event_id::character);
}

void InputInsidePanel::OnKeyDown(int virtualKey) {
    switch (virtualKey) {
        case key::kHome: return MoveCaret(0, IsShiftDown());
        case key::kEnd: return MoveCaret(Length(), IsShiftDown());
        case key::kLeft:
        case key::kRight:
            caretOn_ = true;
            return MoveCaret(Neighbour(virtualKey == key::kLeft ? -1 : 1), IsShiftDown());
        case key::kDelete:
            if (!HasSelection()) anchor_ = Neighbour(1);
            return DeleteSelection();
        default:
            if (IsControlDown()) OnShortcut(virtualKey);
    }
}

void InputInsidePanel::OnShortcut(int letter) {
    switch (letter) {
        case 'A': return SelectAll();
        case 'C': return CopySelection();
        case 'V': return PasteClipboard();
        case 'X': return CutSelection();
        case 'Z': return Restore(IsShiftDown() ? history_.Redo() : history_.Undo());
    }
}

void InputInsidePanel::OnFocusChanged(bool focused) {
    const bool composes = inputMode == InputMode::AnyText && !masked;
    ime_state& ime = GetWindow().GetImeState();
    if (focused) {
        // A gain that follows a gain must not start a second blink.
        StopTimer();
        StartTimer(kBlinkMs);
        if (selectAllOnFocus) SelectAll();
        const Point cursor = GetCursorPosition(*this);
        if (LocalRect().Touches(cursor.x, cursor.y)) SetSystemCursor(Cursor::IBeam);
        const Point corner = ClientOrigin() + kCandidateOffset;
        if (composes) ime.Enable(LocalRect().Moved(corner.x, corner.y));
    } else {
        StopTimer();
        if (composes) ime.Disable();
    }
    focused_ = caretOn_ = focused;
    Invalidate();
    box_.Raise(focused ? event_id::focus_gained : event_id::focus_lost);
}

void InputInsidePanel::OnIme(ImeStep step) {
    DeleteSelection();
    if (step == ImeStep::Start) {
        const std::string language = platform::InputLanguage();
        composition_ = {.start = caret_};
        if (language == "ja") composition_.style = ImeStyle::Underline;
        if (language == "ko") composition_.style = ImeStyle::Block;
        return;
    }
    ReplaceComposition(/*notify=*/step == ImeStep::Result);
    if (step == ImeStep::Result) composition_ = {};
}

// The mouse

void InputInsidePanel::OnMouseDown(Button button) {
    if (!focused_) return;
    if (button == Button::Right) return ShowContextMenu();
    if (button != Button::Left) return;

    CaptureMouse();
    GetPainter().SetFont(font);
    glyphAdvances_ = GetPainter().GetClusterWidths(GetDisplayText(0, Length()));
    if (IndexAtCursor() != caret_) GetWindow().GetImeState().CompleteComposition();
    caretOn_ = true;
    MoveCaret(IndexAtCursor(), false);
}

void InputInsidePanel::OnMouseMove() {
    if (!HasCapture()) return;
    caretOn_ = true;
    MoveCaret(IndexAtCursor(), true);
}

void InputInsidePanel::OnMouseUp(Button button) {
    if (button == Button::Left) ReleaseMouse();
}

void InputInsidePanel::ShowContextMenu() {
    contextMenu_.EnableItem(kCut, HasSelection() && !masked);
    contextMenu_.EnableItem(kCopy, HasSelection() && !masked);
    contextMenu_.EnableItem(kDelete, HasSelection());

    SetSystemCursor(Cursor::Arrow);
    const int command = contextMenu_.Show(GetWindow());
    SetSystemCursor(Cursor::IBeam);
    switch (command) {
        case kCut: return CutSelection();
        case kCopy: return CopySelection();
        case kPaste: return PasteClipboard();
        case kDelete: return DeleteSelection();
        case kSelectAll: return SelectAll();
    }
}

}  // namespace voxtrel::kxsdk::ui
