#pragma once

#include <cstdint>

namespace voxtrel {

/// A colour as materials store it. White by default.
struct Color8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color8&) const = default;
};

/// To and from 0xAARRGGBB, the form in which the preview keeps its background.
constexpr uint32_t ToArgb(Color8 color) {
    return uint32_t(color.a) << 24 | color.r << 16 | color.g << 8 | color.b;
}
constexpr Color8 FromArgb(uint32_t argb) {
    return {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
}

}  // namespace voxtrel
