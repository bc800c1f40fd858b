/*
 * Gives an object a child window and lets it act as scrolled content. In that mode the window
 * stays put, and the position setter changes `scrollOffset_` and moves the children.
 */
#include "ui/kx/core/KXPanel.h"

#include "platform/window/Window.h"

namespace voxtrel {

KXPanel::KXPanel(KXObject* parent, KXPoint position, KXPoint size)
    : KXPanel(parent, [=](platform::EventSink& sink, platform::Window& parentWindow) {
          return std::make_unique<platform::Window>(sink, parentWindow,
                                                    KXRect{position.x, position.y, size.x, size.y});
      }) {}

KXPanel::KXPanel(KXObject* parent, const WindowMaker& makeWindow) : KXObject(parent) {
    // Without a parent window the panel gets none either, and `makeWindow` is not called.
    if (parent && parent->GetNativeWindow())
        AttachWindow(makeWindow(*this, *parent->GetNativeWindow()));
}

KXPoint KXPanel::GetPosition() const {
    return scrolledContent_ ? KXPoint(0, scrollOffset_) : KXObject::GetPosition();
}

void KXPanel::SetPosition(KXPoint position) {
    if (!scrolledContent_) return KXObject::SetPosition(position);
    // Going from 0 to -30 gives -30, which moves the children up by 30. The offset is stored even
    // without a window; x is ignored.
    const int distance = position.y - std::exchange(scrollOffset_, position.y);
    if (distance == 0 || !GetNativeWindow()) return;
    GetNativeWindow()->ScrollChildren(distance);
    Redraw();
}

void KXPanel::SetSize(KXPoint size) {
    if (size == GetSize()) return;
    if (scrolledContent_) {
        // Set directly, without moving the children, and before the resize, so that a layout run
        // by it starts unscrolled.
        scrollOffset_ = 0;
        KXObject::SetPosition({});
    }
    KXObject::SetSize(size);
}

void KXPanel::SetLayout(const KXLayout& layout) {
    if (!scrolledContent_) return KXObject::SetLayout(layout);
    // Layouts know nothing of scrolling.
    const KXPoint scrolled = GetPosition();
    // Takes the children back to offset 0 for the layout, then scrolls them again.
    SetPosition({});
    KXObject::SetLayout(layout);
    SetPosition(scrolled);
}

}  // namespace voxtrel
