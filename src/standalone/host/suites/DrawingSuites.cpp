// Records what a custom control draws, and paints it into a picture.

#include "hostapi/DrawingSuites.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/Convert.h"
#include "standalone/host/suites/Suites.h"

namespace voxtrel::standalone {
namespace {

using namespace hostapi;

// Colour and width are fixed when the pen is made; `StrokeRect` reads both for each rectangle.
struct Pen {
    DrawColor color;
    float width;
};

/// The drawing, its supplier and its surface are one object, which exists during a draw event.
Drawing* FindDrawing(Session& session, const void* ref) {
    // The reference is compared with the current drawing and not followed. Outside a draw event
    // that drawing is null, so every reference fails.
    const bool valid = ref && ref == session.drawing;
    return session.Expect(valid, "drew outside a draw event") ? session.drawing : nullptr;
}

void Blend(Bitmap& picture, int x, int y, DrawColor color) {
    // Callers may pass positions outside the picture. Returning on zero alpha also keeps the
    // division below from dividing by zero.
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height || color.alpha <= 0) return;
    uint8_t* pixel = picture.Pixel(x, y);
    // The picture's colours are not multiplied by alpha, so what lies under counts by its own
    // alpha times what the new colour lets through.
    const float under = pixel[3] / 255.0f * (1.0f - color.alpha);
    const float alpha = color.alpha + under;
    const float over[] = {color.red, color.green, color.blue};
    for (int c = 0; c < 3; ++c) {
        // Red at alpha 0.5 over opaque black gives (255 * 0.5 + 0 * 0.5) / 1 = 127.5, stored as
        // 128. Over a transparent pixel the division by 0.5 restores the full 255.
        const float mixed = (over[c] * 255.0f * color.alpha + pixel[c] * under) / alpha;
        pixel[c] = TruncateToInt<uint8_t>(mixed + 0.5f);
    }
    pixel[3] = TruncateToInt<uint8_t>(alpha * 255.0f + 0.5f);
}

/// How much of a pixel lies inside the rectangle once that has grown by `margin` on every side.
float Coverage(const DrawRect& rect, float margin, int x, int y) {
    // The covered length of a pixel along one axis, from 0 to 1. Start 2, length 3 and margin 0.5
    // span 1.5 to 5.5, so pixel 1 is half covered. A negative margin that uses up the whole
    // rectangle gives 0.
    const auto overlap = [&](float start, float length, float pixel) {
        return std::max(0.0f, std::min(start + length + margin, pixel + 1.0f) -
                                  std::max(start - margin, pixel));
    };
    return overlap(rect.left, rect.width, static_cast<float>(x)) *
           overlap(rect.top, rect.height, static_cast<float>(y));
}

void StrokeRect(Drawing& drawing, const DrawRect& rect, const Pen& pen) {
    // The call is recorded even if nothing of it falls inside the picture.
    drawing.calls.push_back(
        {DrawCall::Kind::StrokedRect, rect, pen.color, pen.width, drawing.antiAlias});
    for (int y = 0; y < drawing.picture.height; ++y) {
        for (int x = 0; x < drawing.picture.width; ++x) {
            // The stroke is centred on the edge: the grown rectangle less the shrunk one. With
            // width 2 and a left edge at 4, the band covers pixels 3 and 4.
            const float covered =
                Coverage(rect, pen.width / 2, x, y) - Coverage(rect, -pen.width / 2, x, y);
            DrawColor color = pen.color;
            // Without anti-aliasing a pixel is painted fully or not at all, and half coverage
            // counts as full.
            color.alpha *=
                drawing.antiAlias == AntiAliasPolicy::None ? std::round(covered) : covered;
            Blend(drawing.picture, x, y, color);
        }
    }
}

void PaintImage(Drawing& drawing, const Bitmap& image, DrawPoint origin, float opacity) {
    const DrawRect rect{origin.x, origin.y, static_cast<float>(image.width),
                        static_cast<float>(image.height)};
    // The record keeps the exact origin, while the painting below uses whole pixels.
    drawing.calls.push_back(
        {DrawCall::Kind::Image, rect, {1, 1, 1, opacity}, 0.0f, drawing.antiAlias});
    // An origin of 10.6 paints from pixel 11, so the image is never resampled. Parts beyond the
    // picture are dropped by `Blend`.
    const int left = TruncateToInt<int16_t>(std::round(origin.x));
    const int top = TruncateToInt<int16_t>(std::round(origin.y));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const auto channel = [&](int c) { return image.Pixel(x, y)[c] / 255.0f; };
            Blend(drawing.picture, left + x, top + y,
                  {channel(0), channel(1), channel(2), channel(3) * opacity});
        }
    }
}

struct CustomUi final : SessionSuite<CustomUiSuite> {
    using SessionSuite::SessionSuite;

    DrawingRef DrawingReference(EventContextRef context) override {
        // A wrong context is only noted; the current drawing is returned all the same, or null
        // outside a draw event.
        session_.Expect(context == session_.Window(), "used an invalid event context");
        return reinterpret_cast<DrawingRef>(session_.drawing);
    }
};

struct Draw final : SessionSuite<DrawSuite> {
    using SessionSuite::SessionSuite;

    SupplierRef Supplier(DrawingRef drawing) override {
        // The same pointer goes out under another type, so the later `FindDrawing` checks accept
        // it.
        return reinterpret_cast<SupplierRef>(FindDrawing(session_, drawing));
    }

    SurfaceRef Surface(DrawingRef drawing) override {
        return reinterpret_cast<SurfaceRef>(FindDrawing(session_, drawing));
    }
};

// Holds the images, pens and paths lent to the effect. The surface and path suites look them up
// here, so they need this very object.
struct Supplies final : SessionSuite<SupplierSuite> {
    using SessionSuite::SessionSuite;

    ImageRef NewImageFromBuffer(SupplierRef supplier, int32_t width, int32_t height,
                                int32_t rowBytes, PixelLayout layout, const void* pixels) override {
        // The row length is compared in 64 bits, so the product cannot overflow. The comparison
        // also rejects negative row lengths.
        const bool valid = pixels && layout == PixelLayout::Bgra &&
                           IsPlausibleImageSize(width, height) &&
                           rowBytes >= int64_t{width} * Bitmap::kChannels;
        // Outside a draw event only that fault is noted, as the image check is then skipped.
        if (!FindDrawing(session_, supplier) || !session_.Expect(valid, "gave an invalid image")) {
            return nullptr;
        }
        Bitmap image(width, height);
        for (int y = 0; y < height; ++y) {
            const auto* row = static_cast<const uint8_t*>(pixels) + ptrdiff_t{y} * rowBytes;
            // Copies the pixels without the row's padding: a width of 10 with 48 bytes a row takes
            // 40. The effect may free its buffer after the call.
            std::copy_n(row, image.RowBytes(), image.Pixel(0, y));
            // Swaps blue and red, since `PaintImage` and `Blend` expect red first.
            for (int x = 0; x < width; ++x) std::swap(image.Pixel(x, y)[0], image.Pixel(x, y)[2]);
        }
        return images.Lend(std::move(image));
    }

    PenRef NewPen(SupplierRef supplier, const DrawColor& color, float width) override {
        return FindDrawing(session_, supplier) ? pens.Lend({color, width}) : nullptr;
    }

    DrawPathRef NewPath(SupplierRef supplier) override {
        return FindDrawing(session_, supplier) ? paths.Lend({}) : nullptr;
    }

    // Releasing does not require a draw event, unlike creating.
    void Release(ImageRef image) override { images.TakeBack(image); }
    void Release(PenRef pen) override { pens.TakeBack(pen); }
    void Release(DrawPathRef path) override { paths.TakeBack(path); }

    // These loans have the session's term, so an effect may keep them from one draw event to the
    // next; `Session::Send` settles the command's term.
    Loans<ImageRef, Bitmap> images{session_.ledger, "drawing image", Term::Session};
    Loans<PenRef, Pen> pens{session_.ledger, "drawing pen", Term::Session};
    Loans<DrawPathRef, std::vector<DrawRect>> paths{session_.ledger, "drawing path", Term::Session};
};

class Surfaces final : public SessionSuite<SurfaceSuite> {
public:
    Surfaces(Session& session, Supplies& supplies) : SessionSuite(session), supplies_(supplies) {}

    void DrawImage(SurfaceRef surface, ImageRef ref, DrawPoint origin, float opacity) override {
        Drawing* drawing = FindDrawing(session_, surface);
        // The image is looked up even when the surface is invalid, before either result is tested.
        const Bitmap* image = supplies_.images.Find(ref);
        if (drawing && image) PaintImage(*drawing, *image, origin, opacity);
    }

    void StrokePath(SurfaceRef surface, PenRef penRef, DrawPathRef pathRef) override {
        Drawing* drawing = FindDrawing(session_, surface);
        const Pen* pen = supplies_.pens.Find(penRef);
        const auto* path = supplies_.paths.Find(pathRef);
        if (!drawing || !pen || !path) return;
        // Each rectangle is blended on its own, so a translucent pen grows denser where two
        // strokes overlap.
        for (const DrawRect& rect : *path) StrokeRect(*drawing, rect, *pen);
    }

    void SetAntiAliasPolicy(SurfaceRef surface, AntiAliasPolicy policy) override {
        // The policy stays with the drawing until set again. It changes how strokes are painted,
        // but is only recorded for images.
        if (Drawing* drawing = FindDrawing(session_, surface)) drawing->antiAlias = policy;
    }

private:
    Supplies& supplies_;
};

class DrawPaths final : public DrawPathSuite {
public:
    explicit DrawPaths(Supplies& supplies) : supplies_(supplies) {}

    void AddRect(DrawPathRef ref, const DrawRect& rect) override {
        // Adding to a path paints nothing; the rectangles wait for `StrokePath`, which leaves them
        // in place, so a path can be stroked again.
        if (auto* path = supplies_.paths.Find(ref)) path->push_back(rect);
    }

private:
    Supplies& supplies_;
};

}  // namespace

void AddDrawingSuites(Session& session, SuiteList& list) {
    list.Add<CustomUi>(session);
    list.Add<Draw>(session);
    // This suite must come before the next two, which keep a reference to it. The list must hold
    // it at a fixed address for as long as they are in use.
    Supplies& supplies = list.Add<Supplies>(session);
    list.Add<Surfaces>(session, supplies);
    list.Add<DrawPaths>(supplies);
}

}  // namespace voxtrel::standalone
