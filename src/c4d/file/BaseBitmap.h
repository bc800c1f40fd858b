#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace c4d {

/// A stored preview picture. Nothing shows previews, so they stay encoded.
struct BaseBitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> encoded;

    /// Takes the bytes, and their size, when they decode as a JPEG of reasonable dimensions.
    bool LoadJpeg(std::span<const uint8_t> bytes);

    bool operator==(const BaseBitmap&) const = default;
};

}  // namespace c4d
