#pragma once

#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

/// A panel for rendered frames. It shows the last frame presented to it, and asks for a new one,
/// through `OnPaint`, only at first and after its size has changed.
class KXGLPanel : public KXPanel {
public:
    using KXPanel::KXPanel;

    /// Shows the frame, stretched to the panel until one of the right size comes. Its alpha must be
    /// 255 wherever the background is not to show.
    void Present(platform::Bitmap frame);
    const platform::Bitmap& GetFrame() const { return frame_; }

protected:
    bool HandleMessage(const platform::Event& event) override;
    /// Draws on top of the frame, at every paint.
    virtual void PaintOverFrame(KXPaintContext& /*context*/) {}

private:
    platform::Bitmap frame_;
    bool resized_ = true;
};

}  // namespace voxtrel
