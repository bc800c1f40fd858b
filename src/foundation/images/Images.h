#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image/Bitmap.h"
#include "platform/image/ImageBudget.h"
#include "platform/image/ImageLimits.h"

namespace voxtrel {

using platform::Bitmap;
using platform::ImageBudget;
using platform::IsPlausibleImageSize;

/// A picture of float R, G, B, A pixels: top row first, rows without padding.
struct FloatImage {
    static constexpr int kChannels = 4;

    FloatImage() = default;
    FloatImage(int w, int h) : width(w), height(h), pixels(Offset(0, h)) {}

    bool IsEmpty() const { return pixels.empty(); }
    size_t Offset(int x, int y) const { return (static_cast<size_t>(y) * width + x) * kChannels; }
    float* Pixel(int x, int y) { return pixels.data() + Offset(x, y); }
    const float* Pixel(int x, int y) const { return pixels.data() + Offset(x, y); }

    int width = 0;
    int height = 0;
    std::vector<float> pixels;
};

}  // namespace voxtrel
