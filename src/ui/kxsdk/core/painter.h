#pragma once

#include <string_view>
#include <vector>

#include "ui/kxsdk/core/Types.h"

namespace voxtrel::platform {
class Painter;
}

namespace voxtrel::kxsdk::ui {

class image;

struct Stroke {
    Color color;
    bool dotted = false;
    int width = 1;
};

/// What a window's widgets draw with, in their own coordinates, from their `paint` handlers. Text
/// may be measured at any time. The font and the alignment stay until they are set again.
class painter {
public:
    /// The window's picture during a paint; null otherwise.
    void SetTarget(platform::Painter* target) { target_ = target; }
    /// Moves the origin to a child's rectangle and clips to it, until the matching `EndWidget`.
    void BeginWidget(const Rect& rect);
    void EndWidget();

    void FillRect(const Rect& area, Color color);
    /// Outlines the pixels just inside `area`.
    void DrawRect(const Rect& area, const Stroke& stroke);
    /// Leaves out the pixel at `to`.
    void DrawLine(Point from, Point to, const Stroke& stroke);
    /// A black patch under `rect`, moved by `offset`, whose edge fades out over `size` pixels.
    void DrawShadow(const Rect& rect, Point offset, int size);

    void DrawImage(Point position, const image& picture);
    void DrawImagePart(Point position, const image& picture, const Rect& part);

    void SetFont(const Font& font) { font_ = font; }
    void SetAlignment(TextAlign horizontal, TextAlign vertical);
    void DrawText(const Rect& box, std::string_view text, Color color);
    void DrawTextClipped(const Rect& box, const Rect& clip, std::string_view text, Color color);

    /// A box in which the text fits without more wrapping; 0 sets no limit. An empty text has no
    /// size.
    Size MeasureText(std::string_view text, int maxWidth = 0) const;
    std::vector<platform::TextCluster> GetClusterWidths(std::string_view text) const;

private:
    platform::Painter* target_ = nullptr;
    Font font_{.family = "Verdana", .pixelSize = 12};
    platform::TextFormat format_;
};

}  // namespace voxtrel::kxsdk::ui
