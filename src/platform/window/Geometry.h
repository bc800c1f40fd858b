#pragma once

#include <cstdint>

/// The plain values of the window layer. Lengths are pixels at 96 DPI: on a denser screen the layer
/// scales everything itself.
namespace voxtrel::platform {

struct Point {
    int x = 0, y = 0;

    bool operator==(const Point&) const = default;
    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
};

struct Size {
    int width = 0, height = 0;

    bool operator==(const Size&) const = default;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const Rect&) const = default;
    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    Rect Moved(int dx, int dy) const { return {x + dx, y + dy, width, height}; }

    /// Whether the pixel is one of the rectangle's.
    bool Contains(int px, int py) const {
        return px >= x && px < Right() && py >= y && py < Bottom();
    }
    /// The same with the right and bottom edges counted in.
    bool Touches(int px, int py) const {
        return px >= x && px <= Right() && py >= y && py <= Bottom();
    }
};

struct PointF {
    float x = 0, y = 0;
};

/// Alpha is straight, not premultiplied.
struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    bool operator==(const Color&) const = default;
};

}  // namespace voxtrel::platform
