#pragma once

#include <limits>
#include <string>

#include "ui/kxsdk/controls/InputBox.h"

namespace voxtrel::kxsdk::ui {

/// Shows a float of the owner's as underlined text. Dragging changes it; a click or Tab opens a box
/// to type it in. Each change by the user raises `value_changed` with the float's address. Disabled
/// until it is bound.
class FloatControl : public widget {
public:
    FloatControl();

    /// Brings the value into the range. Null changes nothing.
    void BindValue(float* value);
    /// Shows the bound value anew.
    void Refresh(bool notify);
    bool IsEditing() const { return editing_; }

    std::string suffix;
    int decimals = 2;
    float step = 1;  ///< For each pixel dragged right or up.
    float minimum = std::numeric_limits<float>::lowest();
    float maximum = std::numeric_limits<float>::max();
    bool wrap = false;  ///< Past one end of the range, jump to the other.
    int labelPadding = 0;
    Color textColor{0.455f, 0.784f, 0.953f};
    Color disabledColor{0.655f, 0.655f, 0.655f};
    Font font{.family = "Tahoma", .pixelSize = 10};

private:
    void OnCreated();
    void OnPaint();
    void OnMouseDown(Button button);
    void OnMouseMove();
    void OnMouseUp(Button button);
    void OnFocusGained(FocusReason reason);
    void OpenEditor();
    void OnEditEnded(bool accepted);

    std::string FormatValue() const;
    void Clamp();
    void FitToLabel();
    Size FittedSize() const;
    /// Whether the label, its measure and the control's width are those of the value, font and
    /// padding of now.
    bool IsFitted();

    float* value_ = nullptr;
    std::string label_;
    Size numberSize_;  ///< Of the label without the suffix.
    Size editSize_;    ///< As created. Only while editing is the control wider than its number.
    InputBox box_;
    Point lastMouse_;
    bool pressed_ = false;  ///< A left press on the control, not yet released.
    bool dragged_ = false;
    bool editing_ = false;
};

}  // namespace voxtrel::kxsdk::ui
