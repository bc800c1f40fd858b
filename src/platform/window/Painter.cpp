/*
 * Turns the window layer's drawing calls into calls on the canvas's one QPainter. Pen, brush and
 * smoothing stay set on it between calls, so each outline or shape sets up its own first through
 * UsePen or UseBrush. Outlines are then moved by PixelCenter, while fills keep their coordinates.
 * Text is also reported to the scripted user, if there is one.
 */
#include "platform/window/Painter.h"

#include "platform/window/ScriptedUser.h"
#include "platform/window/internal/Canvas.h"
#include "platform/window/internal/Conversions.h"
#include "platform/window/internal/TextBlock.h"

namespace voxtrel::platform {
namespace {

void FillGradient(QPainter& qt, const Rect& area, QGradient gradient,
                  std::span<const GradientStop> stops) {
    if (area.IsEmpty()) return;
    for (const GradientStop& stop : stops) gradient.setColorAt(stop.position, ToQt(stop.color));
    qt.fillRect(ToQt(area), gradient);
}

// Square caps lengthen a line by half its width at both ends, which is how the last pixel gets
// covered.
void UsePen(QPainter& qt, const Pen& pen) {
    QPen outline(ToQt(pen.color), pen.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    if (pen.dotted) {
        // Dashes are counted in pen widths, one on and one off; square caps would grow each dash
        // by half a width at both ends and close the gaps.
        outline.setCapStyle(Qt::FlatCap);
        outline.setDashPattern({1, 1});
    }
    qt.setPen(outline);
    qt.setBrush(Qt::NoBrush);
    qt.setRenderHint(QPainter::Antialiasing, pen.smooth);
}

void UseBrush(QPainter& qt, Color color) {
    qt.setPen(Qt::NoPen);
    qt.setBrush(ToQt(color));
    qt.setRenderHint(QPainter::Antialiasing);
}

/// What takes a coordinate to the middle of its pixel. Qt's one-pixel lines need no help, unless
/// they are smoothed or the screen scales them.
QPointF PixelCenter(const QPainter& qt, const Pen& pen) {
    // A smoothed line of width 1 along y = 0 would cover -0.5 to 0.5 and smear over two rows;
    // moved by 0.5 it fills row 0 exactly. A line of width 2 covers -1 to 1, whole rows already,
    // and stays.
    const bool oddWidth = qRound(pen.width) % 2 == 1;
    const bool exact = !pen.smooth && pen.width <= 1 && qt.device()->devicePixelRatio() == 1;
    return oddWidth && !exact ? QPointF(0.5, 0.5) : QPointF();
}

}  // namespace

void Painter::Save() {
    canvas_.qt.save();
}

void Painter::Restore() {
    canvas_.qt.restore();
}

void Painter::Translate(Point offset) {
    canvas_.qt.translate(ToQt(offset));
}

void Painter::Clip(const Rect& area) {
    // An empty area leaves nothing to draw on, rather than lifting the clip.
    canvas_.qt.setClipRect(area.IsEmpty() ? QRect() : ToQt(area), Qt::IntersectClip);
}

void Painter::FillRect(const Rect& area, Color color) {
    if (!area.IsEmpty()) canvas_.qt.fillRect(ToQt(area), ToQt(color));
}

void Painter::FillLinearGradient(const Rect& area, PointF from, PointF to,
                                 std::span<const GradientStop> stops) {
    FillGradient(canvas_.qt, area, QLinearGradient(from.x, from.y, to.x, to.y), stops);
}

void Painter::FillRadialGradient(const Rect& area, PointF center, float radius,
                                 std::span<const GradientStop> stops) {
    FillGradient(canvas_.qt, area, QRadialGradient(center.x, center.y, radius), stops);
}

void Painter::FillEllipse(const Rect& box, Color color) {
    UseBrush(canvas_.qt, color);
    canvas_.qt.drawEllipse(QRectF(ToQt(box)));
}

void Painter::FillPolygon(std::span<const Point> corners, Color color) {
    QPolygon polygon;
    for (const Point corner : corners) polygon << ToQt(corner);
    UseBrush(canvas_.qt, color);
    canvas_.qt.drawPolygon(polygon);
}

void Painter::DrawLine(Point from, Point to, const Pen& pen) {
    UsePen(canvas_.qt, pen);
    canvas_.qt.drawLine(QLineF(ToQt(from), ToQt(to)).translated(PixelCenter(canvas_.qt, pen)));
}

void Painter::DrawRect(const Rect& outline, const Pen& pen) {
    // Only negative sizes are turned away, not zero as in the fills: an outline reaches one pixel
    // further than its width and height.
    if (outline.width < 0 || outline.height < 0) return;
    UsePen(canvas_.qt, pen);
    canvas_.qt.drawRect(QRectF(ToQt(outline)).translated(PixelCenter(canvas_.qt, pen)));
}

void Painter::DrawEllipse(const Rect& box, const Pen& pen) {
    UsePen(canvas_.qt, pen);
    canvas_.qt.drawEllipse(QRectF(ToQt(box)).translated(PixelCenter(canvas_.qt, pen)));
}

void Painter::DrawImage(const Bitmap& image, const Rect& source, const Rect& target,
                        float opacity) {
    if (image.IsEmpty() || source.IsEmpty() || target.IsEmpty()) return;
    // Wraps the bitmap's own memory without copying it, so the bitmap must stay alive and
    // unchanged until the drawing is done.
    QImage pixels(image.pixels.data(), image.width, image.height, QImage::Format_RGBA8888);
    QRect part = ToQt(source);

    // Bilinear filtering skips pixels once an image shrinks to less than half.
    QPainter& qt = canvas_.qt;
    // Measured in device pixels: a target 100 wide on a screen of ratio 2 gives 200, so a source
    // part 500 wide is shrunk beforehand and one 400 wide is not.
    const QSize onScreen = ToQt(target).size() * qt.device()->devicePixelRatio();
    if (part.width() > 2 * onScreen.width() || part.height() > 2 * onScreen.height()) {
        // Cutting the part out first keeps pixels around it from blending into its edges, and
        // spares scaling the rest.
        if (part != pixels.rect()) pixels = pixels.copy(part);
        pixels = pixels.scaled(onScreen, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        part = pixels.rect();
    }
    qt.setRenderHint(QPainter::SmoothPixmapTransform);
    qt.setOpacity(opacity);
    qt.drawImage(ToQt(target), pixels, part);
    // The painter is shared, so a leftover opacity would fade whatever is drawn next.
    qt.setOpacity(1);
}

void Painter::DrawText(std::string_view text, const Rect& box, const Font& font, Color color,
                       const TextFormat& format) {
    if (text.empty()) return;
    TextBlock block(text, font, {box.width, box.height}, format);
    canvas_.qt.setPen(ToQt(color));
    const QRect covered = block.Draw(canvas_.qt, {box.x, box.y});

    if (ScriptedUser* user = CurrentScriptedUser()) {
        // The clip and the covered area are both in the painter's current coordinates, so they are
        // intersected before the transform takes the result to the widget's. Text at x = 5 after a
        // Translate of 10 is at 15 in the widget, and at 115 on the screen if the widget starts at
        // 100.
        QRect seen = canvas_.qt.worldTransform().mapRect(
            canvas_.qt.hasClipping() ? covered & canvas_.qt.clipBoundingRect().toRect() : covered);
        // Leaves out what lies outside the bounds of the widget's visible part, so text that is
        // wholly hidden there is not reported.
        seen &= canvas_.widget.visibleRegion().boundingRect();
        if (seen.isEmpty()) return;
        user->SeeText(text, FromQt(seen.translated(canvas_.widget.mapToGlobal(QPoint()))));
    }
}

}  // namespace voxtrel::platform
