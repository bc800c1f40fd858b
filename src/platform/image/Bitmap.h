#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace voxtrel::platform {

/// A picture of 8-bit R, G, B, A pixels with straight alpha: top row first, rows without padding.
struct Bitmap {
    static constexpr int kChannels = 4;

    Bitmap() = default;

    /// A transparent black picture.
    Bitmap(int w, int h) : width(w), height(h), pixels(RowBytes() * static_cast<size_t>(h)) {}

    bool IsEmpty() const { return pixels.empty(); }
    size_t RowBytes() const { return static_cast<size_t>(width) * kChannels; }

    uint8_t* Pixel(int x, int y) { return pixels.data() + y * RowBytes() + x * kChannels; }
    const uint8_t* Pixel(int x, int y) const {
        return pixels.data() + y * RowBytes() + x * kChannels;
    }

    /// Sets every pixel's alpha to opaque, and keeps its colour.
    void MakeOpaque() {
        constexpr size_t kAlpha = 3;
        for (size_t alpha = kAlpha; alpha < pixels.size(); alpha += kChannels) {
            pixels[alpha] = UINT8_MAX;
        }
    }

    bool operator==(const Bitmap&) const = default;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

}  // namespace voxtrel::platform
