/*
 * Converts between rows of four-channel floats and host pixels of 8, 16 or 32 bits a channel. Both
 * entry points turn away a buffer without pixels, then let WithChannelType choose the channel type
 * once, so that the row loops need no test of the size. Writing keeps the channel order and clears
 * what the frame does not cover; reading moves the first channel to the end. Nothing is remembered
 * between calls.
 */
#include "render/core/HostPixels.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace voxtrel {
namespace {

constexpr int kChannels = 4;

// The channel value that stands for 1.0. In 16 bits that is 32768, not 65535, so scaling by the
// type's maximum would double the brightness.
template <typename Channel>
constexpr float kWhite = sizeof(Channel) == 1   ? 255.0f
                         : sizeof(Channel) == 2 ? 32768.0f
                                                : 1.0f;

/// Calls `action` with a value of the channel type of that size; not at all for another size.
void WithChannelType(int32_t bytesPerChannel, const auto& action) {
    switch (bytesPerChannel) {
        case 1: action(uint8_t{}); break;
        case 2: action(uint16_t{}); break;
        case 4: action(float{}); break;
    }
}

template <typename Channel>
Channel Quantize(float value) {
    // Adding 2^23 rounds to the nearest whole number, halves to even, and leaves it in the low
    // bits. Unlike lrint, the compiler does that for a whole pixel at once.
    constexpr float kRounder = 0x1p23f;
    // The order of the arguments matters: std::max returns its first one when the comparison
    // fails, so a NaN becomes 0 here. Swapped, it would pass the NaN on.
    const float scaled = std::min(std::max(0.0f, value * kWhite<Channel>), kWhite<Channel>);
    // In 8 bits, 0.5 scales to 127.5, the sum rounds to 8388736, and its low byte is 128. The cast
    // drops the exponent bits above.
    return static_cast<Channel>(std::bit_cast<uint32_t>(scaled + kRounder));
}

template <typename Channel>
void WriteRow(const float* source, size_t count, uint8_t* destination) {
    // Float rows are copied as they are, so values below 0 or above 1 survive.
    if constexpr (std::is_same_v<Channel, float>) {
        std::memcpy(destination, source, count * kChannels * sizeof(float));
    } else {
        for (size_t x = 0; x < count; ++x) {
            Channel pixel[kChannels];
            for (int c = 0; c < kChannels; ++c) {
                pixel[c] = Quantize<Channel>(source[x * kChannels + c]);
            }
            std::memcpy(destination + x * sizeof pixel, pixel, sizeof pixel);
        }
    }
}

template <typename Channel>
void WriteRectangle(const float* frame, int64_t width, int64_t height,
                    const OutputBinding& output) {
    constexpr size_t kPixelBytes = kChannels * sizeof(Channel);
    const OutputBufferDesc& buffer = *output.buffer;

    // The columns of the buffer that lie over the frame.
    const int64_t begin = std::clamp<int64_t>(-int64_t{output.originX}, 0, buffer.width);
    // With originX -10, a frame 50 wide and a buffer 100 wide, columns 10 to 59 are covered.
    // Taking begin as the lower bound keeps the count from going negative when the two do not
    // meet.
    const int64_t end = std::clamp<int64_t>(width - output.originX, begin, buffer.width);

    for (int32_t y = 0; y < buffer.height; ++y) {
        const int64_t frameY = int64_t{output.originY} + y;
        const int64_t count = frameY >= 0 && frameY < height ? end - begin : 0;
        // A row that the frame covers fully is about to be overwritten, so it skips the clearing.
        if (count < buffer.width) std::memset(buffer.Row(y), 0, buffer.width * kPixelBytes);
        if (count == 0) continue;
        WriteRow<Channel>(frame + (frameY * width + output.originX + begin) * kChannels, count,
                          buffer.Row(y) + begin * kPixelBytes);
    }
}

template <typename Channel>
void ReadRow(const uint8_t* source, int32_t count, float* destination) {
    constexpr float kScale = 1.0f / kWhite<Channel>;
    for (int32_t x = 0; x < count; ++x, destination += kChannels) {
        Channel argb[kChannels];
        std::memcpy(argb, source + x * sizeof argb, sizeof argb);
        // For c = 0, 1, 2, 3 this reads channels 1, 2, 3, 0: alpha comes first in the host's pixel
        // and last in ours.
        for (int c = 0; c < kChannels; ++c) destination[c] = argb[(c + 1) % kChannels] * kScale;
    }
}

bool HasPixels(const OutputBufferDesc& image) {
    return image.pixels && image.width > 0 && image.height > 0;
}

}  // namespace

void CopyFrameToOutput(const float* frame, int32_t width, int32_t height,
                       const OutputBinding& output) {
    if (!output.buffer || !HasPixels(*output.buffer)) return;
    // The argument serves just to name the type. With another channel size the lambda does not run
    // and the buffer stays untouched.
    WithChannelType(output.buffer->bytesPerChannel, [&]<typename Channel>(Channel) {
        WriteRectangle<Channel>(frame, width, height, output);
    });
}

std::vector<float> ConvertToRgbaFloat(const OutputBufferDesc& image) {
    std::vector<float> pixels;
    if (!HasPixels(image)) return pixels;
    // An unsupported channel size leaves the vector empty, just like an image without pixels.
    WithChannelType(image.bytesPerChannel, [&]<typename Channel>(Channel) {
        const size_t rowFloats = size_t(image.width) * kChannels;
        pixels.resize(rowFloats * image.height);
        for (int32_t y = 0; y < image.height; ++y) {
            ReadRow<Channel>(image.Row(y), image.width, &pixels[y * rowFloats]);
        }
    });
    return pixels;
}

}  // namespace voxtrel
