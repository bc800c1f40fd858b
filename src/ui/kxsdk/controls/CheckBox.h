#pragma once

#include <string>
#include <string_view>

#include "ui/kxsdk/controls/FocusableControl.h"
#include "ui/kxsdk/core/image.h"

namespace voxtrel::kxsdk::ui {

/// A box and a label that toggle a bool of the owner's, on the release of any mouse button or of
/// Space, and then raise `value_changed`. Disabled until it is bound. Set it up after `Create`.
class CheckBox : public FocusableControl {
public:
    enum class Arrangement {
        BoxFirstLeft,
        BoxFirstRight,
        BoxFirstCentered,
        BoxFirstApart,  ///< At opposite edges.
        LabelFirstLeft,
        LabelFirstRight,
        LabelFirstCentered,
        LabelFirstApart,
    };

    CheckBox();

    /// Null changes nothing.
    void BindValue(bool* value);
    void SetLabel(std::string_view label);
    void SetFont(std::string_view family);
    void Layout(Arrangement arrangement);

    const Rect& GetBoxRect() const { return boxRect_; }
    const Rect& GetLabelRect() const { return labelRect_; }

    Color labelColor;

protected:
    virtual void Paint();

private:
    void OnCreated();
    void OnClick();
    void OnKeyUp(int virtualKey);

    std::string label_;
    Font font_;
    Arrangement arrangement_ = Arrangement::BoxFirstCentered;
    Rect boxRect_, labelRect_;
    bool checked_ = false;
    bool* value_ = nullptr;
    image picture_;  ///< Unchecked and checked, side by side.
};

}  // namespace voxtrel::kxsdk::ui
