#pragma once

#include <string>
#include <string_view>

#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

namespace platform {
class LineEdit;
class RichText;
}  // namespace platform

/// One line of editable text, black on white; `OnChar` may refuse a character. With kRich it is a
/// read-only RTF document instead, which wraps at the control's width and gives it its height.
class KXTextControl : public KXPanel {
public:
    enum Flags { kReadOnly = 1, kCentered = 2, kPassword = 4, kRich = 0x20 };

    KXTextControl(KXObject* parent, KXPoint position, KXPoint size, std::string_view text = {},
                  int flags = 0);
    ~KXTextControl() override;

    std::string GetText() const;
    void SetText(std::string_view text);
    /// Restricts typing; never cuts the text that is there.
    void SetLengthLimit(int characters);
    void SelectAll();
    void MoveCaretToEnd();

    void SetTextColor(KXColor color);
    void SetBackgroundColor(KXColor color) override;

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnSize() override;

private:
    /// Null for rich text, and once destroyed.
    platform::LineEdit* Editor() const;

    std::unique_ptr<platform::RichText> rich_;
    KXColor textColor_ = kBlack;
};

/// A text control whose holder decides what its characters and the loss of the focus mean.
class KXTextBox : public KXTextControl {
public:
    using KXTextControl::KXTextControl;

    /// Returns whether the character is typed. Enter, Escape and Tab come this way too.
    void SetCharFilter(std::function<bool(int character)> filter) {
        charFilter_ = std::move(filter);
    }
    void SetKillFocusCallback(std::function<void()> callback) {
        onKillFocus_ = std::move(callback);
    }

protected:
    bool OnChar(int character) override { return !charFilter_ || charFilter_(character); }
    void OnKillFocus() override {
        if (onKillFocus_) onKillFocus_();
    }

private:
    std::function<bool(int)> charFilter_;
    std::function<void()> onKillFocus_;
};

}  // namespace voxtrel
