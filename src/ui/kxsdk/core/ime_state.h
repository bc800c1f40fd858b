#pragma once

#include <string>
#include <string_view>

#include "ui/kxsdk/core/Types.h"

namespace voxtrel::kxsdk::ui {

class window;

/// Turns what the input method reports into `ime` events for a window's focus widget, which reads
/// the text here. The input method is off until a text box turns it on.
class ime_state {
public:
    explicit ime_state(window& window) : window_(window) {}

    /// Candidate lists keep clear of `area`, which is in client coordinates.
    void Enable(const Rect& area);
    /// Completes a composition first.
    void Disable();
    /// Commits what has been composed so far, if anything.
    void CompleteComposition();

    const std::u16string& GetCompositionText() const { return text_; }
    int GetCompositionCursor() const { return cursor_; }

    void OnComposition(std::string_view text, int cursor);
    void OnCompositionEnd(std::string_view result);

private:
    void Switch(bool on);

    window& window_;
    std::u16string text_;
    int cursor_ = 0;
    bool composing_ = false;
};

}  // namespace voxtrel::kxsdk::ui
