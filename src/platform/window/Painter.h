#pragma once

#include <span>
#include <string_view>

#include "platform/image/Bitmap.h"
#include "platform/window/Geometry.h"
#include "platform/window/text/Font.h"

namespace voxtrel::platform {

struct Pen {
    Color color;
    float width = 1;
    bool dotted = false;
    bool smooth = false;  ///< anti-aliased
};

struct GradientStop {
    float position = 0;  ///< 0 to 1; the first and the last colour go on beyond their stops
    Color color;
};

/// Draws on a window during its Paint event, in client coordinates, clipped to the area that needs
/// it. The window's picture reaches the screen in one piece afterwards.
///
/// Lines run through pixel centres: a line of width 1 from (0, 0) to (3, 0) sets four pixels, and
/// the outline of (0, 0, 3, 3) is four pixels square.
class Painter {
public:
    struct Canvas;
    explicit Painter(Canvas& canvas) : canvas_(canvas) {}

    /// Keeps the origin and the clip until the matching Restore.
    void Save();
    void Restore();
    void Translate(Point offset);
    /// Narrows the clip.
    void Clip(const Rect& area);

    void FillRect(const Rect& area, Color color);
    void FillLinearGradient(const Rect& area, PointF from, PointF to,
                            std::span<const GradientStop> stops);
    void FillRadialGradient(const Rect& area, PointF center, float radius,
                            std::span<const GradientStop> stops);
    void FillEllipse(const Rect& box, Color color);
    void FillPolygon(std::span<const Point> corners, Color color);

    void DrawLine(Point from, Point to, const Pen& pen);
    void DrawRect(const Rect& outline, const Pen& pen);
    void DrawEllipse(const Rect& box, const Pen& pen);

    /// Stretches the `source` part of the image over `target`, filtered.
    void DrawImage(const Bitmap& image, const Rect& source, const Rect& target, float opacity = 1);

    /// Lays the text out in `box` without clipping to it. A box of no width does not wrap, and
    /// alignment is then about its x; likewise for the height.
    void DrawText(std::string_view text, const Rect& box, const Font& font, Color color,
                  const TextFormat& format = {});

private:
    friend class RichText;
    Canvas& canvas_;
};

}  // namespace voxtrel::platform
