#pragma once

#include <string>

#include "ui/kxsdk/controls/FocusableControl.h"

namespace voxtrel::kxsdk::ui {

/// A flat push button. Raises `clicked` on the release of any mouse button, and on Enter.
class GenericButton : public FocusableControl {
public:
    explicit GenericButton(std::string label);

protected:
    virtual void Paint();

private:
    void OnClick() { Raise(event_id::clicked); }
    void OnKeyDown(int virtualKey);

    std::string label_;
};

}  // namespace voxtrel::kxsdk::ui
