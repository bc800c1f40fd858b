/*
 * Prepares red, green, blue and alpha pixels on the processor: shrinks them, builds their mip
 * levels, brings normals and heights into the two-channel form and bounds floats. Shrinking and
 * mip building share one halving step that works at the front of the caller's own buffer, so the
 * full-size picture is gone afterwards. GetMipChainLength follows the same halving, so a buffer of
 * that length has room for level 0 and the levels built from it.
 */
#include "render/textures/TexturePixels.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/image/ImageLimits.h"
#include "platform/image/ImageReducer.h"

namespace voxtrel {
namespace {

constexpr float kLargestHalf = 65504.0f;

enum Channel { kRed, kGreen, kBlue, kAlpha, kChannels };

/// In place; an odd last row or column is dropped.
template <class T>
TextureSize Halve(T* pixels, TextureSize size) {
    const TextureSize half = size.Half();
    const size_t rowLength = size_t(size.width) * kChannels;
    for (int y = 0; y < half.height; ++y) {
        const T* upper = pixels + 2 * y * rowLength;
        // Halved rows are packed at the front of the buffer being read. Row y lands no later than
        // the two rows it is made from, so no unread row is overwritten.
        T* out = pixels + size_t(y) * half.width * kChannels;
        platform::HalveRows(upper, upper + rowLength, out, size.width);
    }
    return half;
}

template <class T>
TextureSize Reduce(T* pixels, TextureSize size, int limit) {
    for (int n = platform::CountHalvings(size.width, size.height, limit); n > 0; --n) {
        size = Halve(pixels, size);
    }
    return size;
}

template <class T>
int BuildMipChain(T* pixels, T* levels, TextureSize size) {
    int count = 0;
    // An 8 x 2 image gives one level of 4 x 1, since the next would have height 0.
    for (; !size.Half().IsEmpty(); ++count) {
        size = Halve(pixels, size);
        levels = std::copy_n(pixels, size.ChannelCount(), levels);
    }
    return count;
}

void StoreNormal(uint8_t* pixel, uint8_t x, uint8_t y) {
    pixel[kRed] = pixel[kBlue] = 255;
    pixel[kGreen] = y;
    pixel[kAlpha] = x;
}

uint8_t EncodeComponent(float component) {
    // Maps -1 to 1 onto 0 to 255 and drops the fraction, so 0 becomes 127.
    return uint8_t((component + 1.0f) * 127.5f);
}

}  // namespace

TextureSize ReduceToLimit(uint8_t* pixels, TextureSize size, int limit) {
    return Reduce(pixels, size, limit);
}

TextureSize ReduceToLimit(float* pixels, TextureSize size, int limit) {
    return Reduce(pixels, size, limit);
}

size_t GetMipChainLength(TextureSize size) {
    size_t length = 0;
    // An 8 x 2 image counts 64 + 16 = 80 values.
    for (; !size.IsEmpty(); size = size.Half()) length += size.ChannelCount();
    return length;
}

int BuildMipChain8(uint8_t* pixels, uint8_t* levels, TextureSize size) {
    return BuildMipChain(pixels, levels, size);
}

int BuildMipChainFloat(float* pixels, float* levels, TextureSize size) {
    return BuildMipChain(pixels, levels, size);
}

void ToTwoChannelNormals(uint8_t* pixels, TextureSize size) {
    for (uint8_t* pixel = pixels; pixel != pixels + size.ChannelCount(); pixel += kChannels) {
        StoreNormal(pixel, pixel[kRed], pixel[kGreen]);
    }
}

void HeightToNormal8(uint8_t* pixels, TextureSize size) {
    // Heights stay whole sums of three bytes, so that flat areas come out exactly flat.
    constexpr float kFullHeight = 3 * 255;
    // Taken before the loop overwrites pixels whose heights the neighbours still need. The largest
    // sum, 765, fits 16 bits.
    std::vector<uint16_t> heights(size.ChannelCount() / kChannels);
    for (size_t i = 0; i < heights.size(); ++i) {
        const uint8_t* pixel = pixels + i * kChannels;
        heights[i] = uint16_t(pixel[kRed] + pixel[kGreen] + pixel[kBlue]);
    }
    const auto row = [&](int y) {
        return &heights[size_t(std::clamp(y, 0, size.height - 1)) * size.width];
    };

    for (int y = 0; y < size.height; ++y) {
        const uint16_t *above = row(y - 1), *middle = row(y), *below = row(y + 1);
        for (int x = 0; x < size.width; ++x, pixels += kChannels) {
            const int left = std::max(x - 1, 0);
            const int right = std::min(x + 1, size.width - 1);
            // The Sobel operator.
            const auto column = [&](int at) { return above[at] + 2 * middle[at] + below[at]; };
            const auto across = [&](const uint16_t* h) { return h[left] + 2 * h[x] + h[right]; };
            const float dx = float(column(left) - column(right)) / kFullHeight;
            const float dy = float(across(above) - across(below)) / kFullHeight;
            // The 0.25 is a fixed third component of 0.5, squared, which keeps the root above 0. A
            // drop from full height on the left to 0 on the right gives dx = 4, stored as 254.
            const float scale = 1.0f / std::sqrt(dx * dx + dy * dy + 0.25f);
            StoreNormal(pixels, EncodeComponent(dx * scale), EncodeComponent(dy * scale));
        }
    }
}

void LimitToHalfRange(float* pixels, TextureSize size) {
    for (float& value : std::span(pixels, size.ChannelCount())) {
        // NaN is tested first, because clamp would hand it back unchanged.
        value = std::isnan(value) ? 0.0f : std::clamp(value, -kLargestHalf, kLargestHalf);
    }
}

}  // namespace voxtrel
