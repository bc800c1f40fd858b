#pragma once

#include "ui/kx/core/KXObject.h"

namespace voxtrel {

/// A child window, shown from the start. Its position is in its parent's client coordinates.
class KXPanel : public KXObject {
public:
    explicit KXPanel(KXObject* parent, KXPoint position = {}, KXPoint size = {});

    /// From now on the window stays at its parent's corner, and its position is (0, scroll offset):
    /// setting that moves the children and what `OnPaint` draws. A change of size takes the offset
    /// back to 0 and leaves it to the layout to place the children again.
    void MarkScrolledContent() { scrolledContent_ = true; }
    bool IsScrolledContent() const { return scrolledContent_; }

    KXPoint GetPosition() const override;
    void SetPosition(KXPoint position) override;
    void SetSize(KXPoint size) override;
    void SetLayout(const KXLayout& layout) override;

protected:
    using WindowMaker = std::function<std::unique_ptr<platform::Window>(platform::EventSink&,
                                                                        platform::Window& parent)>;

    /// For a panel with a window of another kind.
    KXPanel(KXObject* parent, const WindowMaker& makeWindow);

private:
    bool scrolledContent_ = false;
};

}  // namespace voxtrel
