/*
 * Draws through a platform painter in content coordinates, using the pen, colours and font set
 * beforehand. Drawing calls do nothing without a painter, whereas measuring needs only a font, so
 * a default-constructed context can measure. One saved painter state is kept open from constructor
 * to destructor, and clipping works by restoring it and saving it again.
 */
#include "ui/kx/core/KXPaintContext.h"

#include <cmath>

#include "foundation/text/Text.h"
#include "platform/window/text/Font.h"

namespace voxtrel {
namespace {

constexpr std::string_view kEllipsisText = "\u2026";

void FillGradient(platform::Painter* painter, const KXRect& area, KXPoint to, KXColor first,
                  KXColor last) {
    if (!painter) return;
    // The colours run along the line from the area's top left corner to `to`. For an area of 100
    // by 20 at (0, 0), a vertical gradient runs from (0, 0) to (0, 20), so it changes with y
    // alone.
    const platform::GradientStop stops[] = {{0, first}, {1, last}};
    painter->FillLinearGradient(area, {float(area.x), float(area.y)}, {float(to.x), float(to.y)},
                                stops);
}

}  // namespace

KXPaintContext::KXPaintContext(platform::Painter& painter, const KXRect& updateRect,
                               int scrollOffset)
    : painter_(&painter), updateRect_(updateRect.Moved(0, -scrollOffset)) {
    // Shifts before saving, so that the restore in `ResetClip` does not undo the scrolling. The
    // update rectangle moves the other way: with an offset of -30, window y 0 is content y 30.
    painter.Translate({0, scrollOffset});
    painter.Save();
}

KXPaintContext::~KXPaintContext() {
    if (painter_) painter_->Restore();
}

void KXPaintContext::SetLineColor(KXColor color, float width) {
    // Sets the fields one by one, which leaves the smoothing as it was.
    pen_.color = color;
    pen_.width = width;
}

void KXPaintContext::SetFont(std::string_view family, float pixelSize, int style) {
    font_ = {.family = std::string(family),
             .pixelSize = pixelSize,
             .weight = style & kBold ? platform::FontWeight::Bold : platform::FontWeight::Regular,
             .italic = (style & kItalic) != 0,
             .underline = (style & kUnderline) != 0};
    hasFont_ = true;
}

void KXPaintContext::SetClip(const KXRect& area) {
    // Drops the old clip first, so that the new one replaces it and is not combined with it.
    ResetClip();
    if (painter_) painter_->Clip(area);
}

void KXPaintContext::ResetClip() {
    if (!painter_) return;
    // Restoring removes the clip, and saving again at once leaves a state for the next reset or
    // the destructor to restore.
    painter_->Restore();
    painter_->Save();
}

void KXPaintContext::DrawRect(const KXRect& outline) {
    if (painter_) painter_->DrawRect(outline, pen_);
}

void KXPaintContext::DrawLine(KXPoint from, KXPoint to) {
    if (painter_) painter_->DrawLine({from.x, from.y}, {to.x, to.y}, pen_);
}

void KXPaintContext::FillEllipse(const KXRect& box) {
    if (painter_) painter_->FillEllipse(box, fill_);
}

void KXPaintContext::DrawEllipse(const KXRect& box) {
    if (painter_) painter_->DrawEllipse(box, pen_);
}

void KXPaintContext::FillRect(const KXRect& area, KXColor color) {
    if (painter_) painter_->FillRect(area, color);
}

void KXPaintContext::DrawRect(const KXRect& outline, KXColor color) {
    // Builds a pen for this call, so the width and smoothing held in `pen_` do not apply.
    if (painter_) painter_->DrawRect(outline, {color});
}

void KXPaintContext::DrawLine(KXPoint from, KXPoint to, KXColor color) {
    if (painter_) painter_->DrawLine({from.x, from.y}, {to.x, to.y}, {color});
}

void KXPaintContext::DrawFrame(const KXRect& area, KXColor color) {
    // An outline covers its far edges, hence the 1 less: an area 100 wide at x 0 has its right
    // line at x 99.
    DrawRect({area.x, area.y, area.width - 1, area.height - 1}, color);
}

void KXPaintContext::FillVerticalGradient(const KXRect& area, KXColor top, KXColor bottom) {
    FillGradient(painter_, area, {area.x, area.Bottom()}, top, bottom);
}

void KXPaintContext::FillHorizontalGradient(const KXRect& area, KXColor left, KXColor right) {
    FillGradient(painter_, area, {area.Right(), area.y}, left, right);
}

void KXPaintContext::DrawImage(const platform::Bitmap& image, KXPoint position) {
    DrawImage(image, KXRect{position.x, position.y, image.width, image.height});
}

void KXPaintContext::DrawImage(const platform::Bitmap& image, const KXRect& target) {
    DrawImage(image, target, {0, 0, image.width, image.height});
}

void KXPaintContext::DrawImage(const platform::Bitmap& image, const KXRect& target,
                               const KXRect& source) {
    if (painter_) painter_->DrawImage(image, source, target);
}

KXPoint KXPaintContext::MeasureText(std::string_view text, KXPoint layoutSize) const {
    // Without a font there is nothing to measure with, so the result is (0, 0), as for an empty
    // text.
    if (!hasFont_ || text.empty()) return {};
    const platform::TextExtent extent = platform::MeasureText(text, font_, layoutSize.x);
    const int height = int(std::ceil(extent.height));
    // Rounds up so that a box of this size holds the text: 12.2 becomes 13. A layout height above
    // 0 caps the height, but the width is not capped.
    return {int(std::ceil(extent.width)),
            layoutSize.y > 0 ? std::min(height, layoutSize.y) : height};
}

void KXPaintContext::DrawText(std::string_view text, const KXRect& box, int flags) {
    using platform::TextAlign;
    if (!painter_ || !hasFont_) return;
    platform::TextFormat format{.wholeLinesOnly = true};
    if (flags & kCenter) format.horizontal = TextAlign::Center;
    // Tested after `kCenter`, so right alignment wins when both flags are set.
    if (flags & kRight) format.horizontal = TextAlign::Far;
    if (flags & kMiddle) format.vertical = TextAlign::Center;
    // A width of 0 means no limit, so there is nothing to shorten to. Otherwise the text is cut to
    // the box first and drawn without wrapping.
    if ((flags & kEllipsis) && box.width > 0) {
        format.wrap = false;
        return painter_->DrawText(FitText(text, box.width), box, font_, textColor_, format);
    }
    painter_->DrawText(text, box, font_, textColor_, format);
}

std::string KXPaintContext::FitText(std::string_view text, int width) const {
    if (!hasFont_ || MeasureText(text).x <= width) return std::string(text);
    // Reserves the ellipsis before counting. At width 50 with an ellipsis of 10 the room is 40:
    // clusters of 15 reach 15, then 30, and the third would make 45, so two stay. If the ellipsis
    // alone is too wide, the room is negative and only the ellipsis is returned.
    const float room = float(width) - platform::MeasureText(kEllipsisText, font_).width;
    size_t kept = 0;  // UTF-16 units
    float used = 0;
    for (const platform::TextCluster& cluster : platform::MeasureClusters(text, font_)) {
        if (used + cluster.width > room) break;
        used += cluster.width;
        kept += size_t(cluster.utf16Length);
    }
    // Cluster lengths are in UTF-16 units, so the cut is made in that encoding; the same count
    // applied to UTF-8 bytes could split a character.
    std::u16string start = Utf8ToWide(text).substr(0, kept);
    // A blank before the ellipsis would read as a gap.
    while (!start.empty() && start.back() == u' ') start.pop_back();
    return WideToUtf8(start) + std::string(kEllipsisText);
}

void KXPaintContext::DrawText(std::string_view text, KXPoint position, int flags) {
    // An empty box sets no limits, so the text neither wraps nor gets an ellipsis, even with
    // `kEllipsis`.
    DrawText(text, KXRect{position.x, position.y, 0, 0}, flags);
}

KXPoint MeasureText(std::string_view text, std::string_view family, float pixelSize, int style) {
    KXPaintContext context;
    context.SetFont(family, pixelSize, style);
    return context.MeasureText(text);
}

}  // namespace voxtrel
