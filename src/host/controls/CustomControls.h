#pragma once

#include <cstdint>

#include "host/controls/ButtonImages.h"
#include "host/controls/GroupButtons.h"

namespace voxtrel {

struct Control;

/// The rows of buttons in the effect controls window, which the host leaves to the effect to draw
/// and to operate. One object serves all instances, on the UI thread.
///
/// A button is held from a click until that gesture's last drag, and acts then, wherever the mouse
/// has gone.
class CustomControls {
public:
    /// Answers the command's `EventExtra`. `voxtrel` may be null.
    void Event(CommandContext& context, Voxtrel* voxtrel, const ParamUiFacts& uiFacts);

    /// At global set-down.
    void ReleaseImages(CommandContext& context) { buttonImages_.Release(context); }

private:
    void Draw(CommandContext& context, const Control& control);
    void Click(CommandContext& context, const Control& control);
    void RunAction(const ButtonAction& action, const Control& control);
    void RunRowAction(const ButtonAction& action, ControlButtonImage face, int slot);

    int32_t pressedParamIndex_ = 0;  ///< 0 while no button is held.
    int32_t pressedButton_ = 0;
    GroupClipboard groupClipboard_;
    ButtonImages buttonImages_;
};

}  // namespace voxtrel
