#pragma once

#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

/// What the toolkit's scroll bars share, along whichever axis a bar runs: the look, the thumb and
/// its dragging, and the content's offset. The content's position along the bar runs from 0, at
/// its start, to the bar's length less the content's. `KXScrollBar` runs down, and
/// `SidewaysScrollBar` across.
class AxisScrollBar : public KXPanel {
public:
    /// How much longer the content is than the bar; 0 when it fits.
    int Overflow() const;
    /// The content's position along the bar: 0, or less when it is scrolled.
    int Offset() const;
    /// Jumps to an offset, or as near as it can.
    void ScrollTo(int offset);
    /// Jumps so that the thumb starts at `start`, or as near as it can.
    void ScrollToThumb(int start);

    KXRect GetThumb() const;

protected:
    enum class Axis { Down, Across };

    AxisScrollBar(Axis axis, KXObject* parent, KXPanel* content, KXPoint position, KXPoint size);

    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;
    void OnCaptureChanged() override { dragging_ = false; }

    KXRef<KXPanel> content_;

private:
    int Along(KXPoint point) const { return axis_ == Axis::Down ? point.y : point.x; }
    int Across(KXPoint point) const { return axis_ == Axis::Down ? point.x : point.y; }
    KXPoint Point(int along, int across) const;
    KXRect Rect(int along, int across, int length, int thickness) const;
    void SetHover(bool hover);

    const Axis axis_;
    int grabOffset_ = 0;
    bool dragging_ = false;
    bool thumbHover_ = false;
};

}  // namespace voxtrel
