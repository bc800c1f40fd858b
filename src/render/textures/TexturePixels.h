#pragma once

// Prepares pixels for upload. They are red, green, blue and alpha, in rows with no gaps between
// them. Nothing here needs OpenGL.

#include <cstddef>
#include <cstdint>

namespace voxtrel {

struct TextureSize {
    int32_t width = 0;
    int32_t height = 0;

    TextureSize Half() const { return {width / 2, height / 2}; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool FitsIn(int limit) const { return width <= limit && height <= limit; }
    size_t ChannelCount() const { return size_t(width) * size_t(height) * 4; }
    bool operator==(const TextureSize&) const = default;
};

/// Halves the image in place until it fits the limit, and returns its new size. It stops at a side
/// of 128 pixels or fewer, so that a narrow strip keeps its detail.
TextureSize ReduceToLimit(uint8_t* pixels, TextureSize size, int limit);
TextureSize ReduceToLimit(float* pixels, TextureSize size, int limit);

/// The number of channel values in the image and in all its mip levels.
size_t GetMipChainLength(TextureSize size);

/// Writes the image's mip levels one after another to `levels`, which is never read, and returns
/// their number. They end where either side would reach 0. The image itself is used up.
int BuildMipChain8(uint8_t* pixels, uint8_t* levels, TextureSize size);
int BuildMipChainFloat(float* pixels, float* levels, TextureSize size);

/// Moves a normal map's x to alpha, and sets red and blue to 255.
void ToTwoChannelNormals(uint8_t* pixels, TextureSize size);

/// Turns brightness, taken as height, into a normal map of the same two-channel form.
void HeightToNormal8(uint8_t* pixels, TextureSize size);

/// Replaces NaN by 0, and what a half float cannot hold by the nearest value that it can. Otherwise
/// one such pixel would spread through every mip level.
void LimitToHalfRange(float* pixels, TextureSize size);

}  // namespace voxtrel
