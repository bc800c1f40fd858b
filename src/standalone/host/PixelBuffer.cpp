/*
 * Converts between a layer's float picture, whose channels run red, green, blue, alpha, and a
 * padded buffer with alpha first at 8, 16 or 32 bits a channel. Both directions pick the channel
 * type through the same switch and walk the channels in the same order, so a change to one must be
 * made in the other. The padding after each row keeps its fill value until something writes past
 * the row's end, and the padding check looks for that.
 */
#include "standalone/host/PixelBuffer.h"

#include <algorithm>
#include <type_traits>

namespace voxtrel::standalone {
namespace {

constexpr int kChannels = FloatImage::kChannels;
constexpr int kPaddingPixels = 3;
constexpr uint8_t kRubbish = 0xCD;

/// Where each of alpha, red, green and blue is in a picture's pixel.
constexpr int kImageChannel[kChannels] = {3, 0, 1, 2};

/// Calls `action` with the value of a full channel, in the type of a channel.
template <typename Action>
void WithChannelType(int bitDepth, Action action) {
    switch (bitDepth) {
        case 8: return action(uint8_t{255});
        case 16: return action(hostapi::kMaxChannel16);
        default: return action(1.0f);
    }
}

// Integer channels are clamped to 0..1 and rounded to nearest: at 8 bits 0.5 becomes 0.5 * 255 +
// 0.5 = 128. NaN fails the comparison and becomes 0. Float channels pass unclamped.
template <typename Channel>
Channel Quantize(float value, Channel full) {
    if constexpr (std::is_floating_point_v<Channel>) return value;
    return static_cast<Channel>((value > 0.0f ? std::min(value, 1.0f) : 0.0f) * full + 0.5f);
}

int32_t PixelBytes(int bitDepth) {
    return kChannels * bitDepth / 8;
}

}  // namespace

PixelBuffer::PixelBuffer(const hostapi::Rect& area, int bitDepth) : bitDepth_(bitDepth) {
    // An area 100 wide at 8 bits has rows of (100 + 3) * 4 = 412 bytes.
    const int32_t rowBytes = (area.Width() + kPaddingPixels) * PixelBytes(bitDepth);
    bytes_.assign(static_cast<size_t>(rowBytes) * area.Height(), kRubbish);
    // The world points into `bytes_`, which must therefore not be resized afterwards.
    world_ = {area.Width(), area.Height(), rowBytes, bytes_.data(), {area.left, area.top}};
}

PixelBuffer::PixelBuffer(const FloatImage& layer, const hostapi::Rect& area, int bitDepth)
    : PixelBuffer(area, bitDepth) {
    WithChannelType(bitDepth, [&]<typename Channel>(Channel full) {
        for (int y = 0; y < world_.height; ++y) {
            // `from` steps along one row of the area only, so a wider layer needs a fresh start
            // for each row.
            const float* from = layer.Pixel(area.left, area.top + y);
            auto* to = reinterpret_cast<Channel*>(Row(y));
            for (int x = 0; x < world_.width; ++x, from += kChannels) {
                for (const int channel : kImageChannel) *to++ = Quantize(from[channel], full);
            }
        }
    });
}

void PixelBuffer::CopyInto(FloatImage& layer) const {
    WithChannelType(bitDepth_, [&]<typename Channel>(Channel full) {
        for (int y = 0; y < world_.height; ++y) {
            const auto* from = reinterpret_cast<const Channel*>(Row(y));
            float* to = layer.Pixel(world_.origin.x, world_.origin.y + y);
            for (int x = 0; x < world_.width; ++x, to += kChannels) {
                for (const int channel : kImageChannel) {
                    to[channel] = static_cast<float>(*from++) / full;
                }
            }
        }
    });
}

bool PixelBuffer::IsPaddingIntact() const {
    for (int y = 0; y < world_.height; ++y) {
        const uint8_t* padding = Row(y) + world_.width * PixelBytes(bitDepth_);
        // For the last row this is the end of `bytes_`, since that row is padded too.
        const uint8_t* end = Row(y + 1);
        if (std::any_of(padding, end, [](uint8_t byte) { return byte != kRubbish; })) return false;
    }
    return true;
}

}  // namespace voxtrel::standalone
