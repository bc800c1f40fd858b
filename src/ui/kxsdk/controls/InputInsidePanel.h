#pragma once

#include <string>
#include <vector>

#include "ui/kxsdk/controls/TextHistory.h"
#include "ui/kxsdk/core/Dialogs.h"
#include "ui/kxsdk/core/widget.h"

namespace voxtrel::kxsdk::ui {

/// The editor inside an `InputBox`, on which it raises its events. It grows with its text, and
/// scrolls by moving left inside its parent. Indexes count UTF-16 units.
class InputInsidePanel : public widget {
public:
    enum class InputMode { AnyText, Decimal, Hexadecimal };

    explicit InputInsidePanel(widget& box);

    std::string GetText() const;
    std::string GetSelectedText() const;
    /// Replaces the text as an edit would, and leaves the caret dark.
    void SetText(std::string_view text);

    // To be set before use.
    InputMode inputMode = InputMode::AnyText;
    size_t maxLength = SIZE_MAX;
    bool masked = false;  ///< Shows dots, and gives nothing to the clipboard.
    bool selectAllOnFocus = false;
    std::string hint;  ///< Shown while the text is empty and the caret is dark.
    bool alwaysShowHint = false;
    Color textColor = kWhite;
    Color hintColor = kWhite;
    Font font{.family = "Tahoma", .pixelSize = 12};

private:
    /// How readers of each language expect unfinished text to be marked.
    enum class ImeStyle { None, Underline, Block };

    struct Composition {
        int start = 0;
        int length = 0;
        ImeStyle style = ImeStyle::None;
    };

    // Editing
    bool Admit(std::u16string& text, int replacedLength) const;
    void InsertText(std::u16string text);
    void ReplaceComposition(bool notify);
    void DeleteRange(int start, int count, bool notify);
    void DeleteSelection(bool notify = true);
    void FinishEdit(bool notify);
    void CopySelection();
    void CutSelection();
    void PasteClipboard();
    void Restore(const std::u16string* snapshot);

    // The caret and the selection
    int Length() const { return int(text_.size()); }
    bool HasSelection() const { return anchor_ != caret_; }
    int Neighbour(int direction) const;
    void MoveCaret(int index, bool extendSelection);
    void SelectAll();
    int IndexAtCursor() const;

    // Layout
    std::string GetDisplayText(int start, int count) const;
    Size Measure(int start, int count) const;
    void ScrollToCaret();
    void FitToText();

    // Events
    void OnCreated();
    void OnPaint();
    void PaintComposition(Color lineColor);
    void OnTimer();
    void OnParentResized(Size oldParentSize);
    void OnChar(char16_t unit);
    void OnKeyDown(int virtualKey);
    void OnShortcut(int letter);
    void OnMouseDown(Button button);
    void OnMouseUp(Button button);
    void OnMouseMove();
    void ShowContextMenu();
    void OnFocusChanged(bool focused);
    void OnIme(ImeStep step);

    widget& box_;
    std::u16string text_;
    int caret_ = 0;
    int anchor_ = 0;  ///< The other end of the selection.
    int caretX_ = 0;
    bool caretOn_ = false;
    bool focused_ = false;
    int viewWidth_ = 0;
    int extraWidth_ = 0;
    Composition composition_;
    std::vector<platform::TextCluster> glyphAdvances_;  ///< As of the last left press.
    TextHistory history_;
    popup_menu contextMenu_;
};

}  // namespace voxtrel::kxsdk::ui
