#pragma once

#include <string>
#include <string_view>

#include "platform/window/Painter.h"
#include "ui/kx/core/KXTypes.h"

namespace voxtrel {

/// What `OnPaint` draws with: a fill colour, a line, a text colour and a font, all unset at first,
/// when drawing with them does nothing. Scrolled content draws as if it were not scrolled.
///
/// An outline covers its far edges too: that of (0, 0, w - 1, h - 1) runs along the inside of a
/// w by h window. A line covers both its ends.
class KXPaintContext {
public:
    enum FontStyle { kRegular = 0, kBold = 1, kItalic = 2, kUnderline = 4 };
    /// `kEllipsis` ends a line that is wider than the box in "…", where it fits.
    enum TextFlags { kCenter = 1, kRight = 2, kMiddle = 4, kEllipsis = 8 };

    /// A context that only measures text.
    KXPaintContext() = default;
    KXPaintContext(platform::Painter& painter, const KXRect& updateRect, int scrollOffset = 0);
    ~KXPaintContext();
    KXPaintContext(const KXPaintContext&) = delete;
    KXPaintContext& operator=(const KXPaintContext&) = delete;

    /// The part that needs painting; long lists skip what lies outside it.
    const KXRect& GetUpdateRect() const { return updateRect_; }
    /// For shapes that the context does not offer.
    platform::Painter& GetPainter() const { return *painter_; }

    void SetFillColor(KXColor color) { fill_ = color; }
    void SetLineColor(KXColor color, float width = 1);
    void SetTextColor(KXColor color) { textColor_ = color; }
    void SetFont(std::string_view family, float pixelSize, int style = kRegular);
    /// Anti-aliases lines and outlines.
    void SetSmoothing(bool on) { pen_.smooth = on; }
    /// Replaces the clip.
    void SetClip(const KXRect& area);
    void ResetClip();

    void FillRect(const KXRect& area) { FillRect(area, fill_); }
    void DrawRect(const KXRect& outline);
    void DrawLine(KXPoint from, KXPoint to);
    void FillEllipse(const KXRect& box);
    void DrawEllipse(const KXRect& box);

    // With a colour for this call only; lines are one pixel wide.
    void FillRect(const KXRect& area, KXColor color);
    void DrawRect(const KXRect& outline, KXColor color);
    void DrawLine(KXPoint from, KXPoint to, KXColor color);
    /// Outlines the pixels just inside `area`.
    void DrawFrame(const KXRect& area, KXColor color);
    void FillVerticalGradient(const KXRect& area, KXColor top, KXColor bottom);
    void FillHorizontalGradient(const KXRect& area, KXColor left, KXColor right);

    /// At its own size.
    void DrawImage(const platform::Bitmap& image, KXPoint position);
    /// Stretched.
    void DrawImage(const platform::Bitmap& image, const KXRect& target);
    void DrawImage(const platform::Bitmap& image, const KXRect& target, const KXRect& source);

    /// In whole pixels, wrapped at the layout's width unless that is 0. An empty text has no size.
    KXPoint MeasureText(std::string_view text, KXPoint layoutSize = {}) const;
    /// Wraps at the box's width and leaves out later lines that do not fit its height; a width or
    /// height of 0 sets no limit. Only `SetClip` cuts letters.
    void DrawText(std::string_view text, const KXRect& box, int flags = 0);
    void DrawText(std::string_view text, KXPoint position, int flags = 0);
    /// One line of text, or as much of its start as fits in `width` pixels with "…" after it.
    std::string FitText(std::string_view text, int width) const;

private:
    platform::Painter* painter_ = nullptr;
    KXRect updateRect_;
    KXColor fill_ = kNoColor;
    KXColor textColor_ = kNoColor;
    platform::Pen pen_{.color = kNoColor};
    platform::Font font_;
    bool hasFont_ = false;
};

/// The size of a text that does not wrap.
KXPoint MeasureText(std::string_view text, std::string_view family, float pixelSize,
                    int style = KXPaintContext::kRegular);

}  // namespace voxtrel
