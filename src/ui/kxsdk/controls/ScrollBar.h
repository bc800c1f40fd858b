#pragma once

#include "ui/kxsdk/core/image.h"
#include "ui/kxsdk/core/widget.h"

namespace voxtrel::kxsdk::ui {

/// Scrolls a widget inside its parent, the viewport, by moving it. The bar raises nothing: the
/// content's `moved` tells that it scrolled.
class ScrollBar : public widget {
public:
    enum class Orientation { Vertical, Horizontal };

    explicit ScrollBar(Orientation orientation);

    /// Once, after both have been created. From then on the bar follows the content and the
    /// viewport, and takes the wheel over the content.
    void SetContent(widget& content);

    /// Unless `exact`, the offset snaps to a multiple of `step`.
    void ScrollTo(int offset, bool exact);
    /// Positive is toward the start.
    void ScrollBy(int delta);

    const Rect& GetThumbRect() const { return thumbRect_; }

    // To be set before `Create`.
    bool showArrows = false;
    int step = 10;

protected:
    virtual void DrawArrow(const Rect& button, bool first);
    virtual void DrawThumb(const Rect& thumb);
    virtual void DrawTrack(const Rect& track);

private:
    void OnCreated();
    void OnPaint();
    void OnMouseDown(Button button);
    void OnMouseUp(Button button);
    void OnMouseMove();
    void OnWheel(double delta) { ScrollBy(int(delta)); }
    void UpdateThumb();
    void ScrollThumbTo(int travel, bool exact);

    // The arithmetic is written for a vertical bar. These turn a horizontal one into it, and back.
    Rect Upright(const Rect& rect) const;
    Point Upright(Point point) const;

    Rect ArrowRect(bool first) const;
    int Offset() const;
    int ThumbTravel() const { return int(float(Offset()) * ratio_); }

    const Orientation orientation_;
    image arrowPicture_;  ///< A diamond, whose halves are the four arrows.
    Rect thumbRect_;
    int dragOrigin_ = 0;
    int range_ = 0;    ///< By how much the content is longer than the viewport.
    float ratio_ = 0;  ///< The thumb's travel for one pixel of the content.
    platform::WeakRef<widget> content_;
};

}  // namespace voxtrel::kxsdk::ui
