/*
 * Keeps the last presented frame and paints it between the background and whatever a derived class
 * draws on top.
 */
#include "ui/kx/core/KXGLPanel.h"

#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {

void KXGLPanel::Present(platform::Bitmap frame) {
    frame_ = std::move(frame);
    Redraw();
}

bool KXGLPanel::HandleMessage(const platform::Event& event) {
    if (event.type == platform::EventType::Resized) resized_ = true;
    if (event.type != platform::EventType::Paint) return KXPanel::HandleMessage(event);

    KXPaintContext context(*event.painter, event.area);
    context.FillRect(GetClientRect(), GetBackgroundColor());
    // Comes before the frame is drawn, so one presented from within OnPaint already shows in this
    // paint.
    if (std::exchange(resized_, false)) OnPaint(context);
    context.DrawImage(frame_, GetClientRect());
    PaintOverFrame(context);
    return true;
}

}  // namespace voxtrel
