#pragma once

#include <span>
#include <string_view>

#include "foundation/images/Images.h"

namespace voxtrel {

/// Whether the bytes begin with a PNG file's signature.
bool IsPng(std::span<const uint8_t> bytes);

/// Any PNG as 8-bit RGBA, with its stored values and no gamma applied. Empty on failure.
Bitmap DecodePng(std::span<const uint8_t> bytes);

/// Empty, too, when the picture would take more than the budget.
Bitmap DecodePng(std::span<const uint8_t> bytes, ImageBudget& budget);

/// Empty on failure.
std::vector<uint8_t> EncodePng(const Bitmap& bitmap);

[[nodiscard]] bool SavePng(std::string_view path, const Bitmap& bitmap);

/// 16 bits a channel, clamped to 0..1.
[[nodiscard]] bool SavePng(std::string_view path, const FloatImage& image);

}  // namespace voxtrel
