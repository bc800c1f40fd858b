#pragma once

#include "ui/kxsdk/controls/InputInsidePanel.h"

namespace voxtrel::kxsdk::ui {

/// A framed single line of editable text. Raises `value_changed` after an edit, `clicked` on Enter,
/// `cancelled` on Escape, `character` after any other, and `focus_gained` and `focus_lost`.
class InputBox : public widget {
public:
    InputBox();

    std::string GetText() const { return inside_.GetText(); }
    InputInsidePanel& GetInside() { return inside_; }

    Color borderColor = kWhite;

private:
    void OnCreated();
    void OnPaint();
    void OnResized();
    void OnFocusGained();

    widget margins_;  ///< Only clips.
    InputInsidePanel inside_{*this};
};

}  // namespace voxtrel::kxsdk::ui
