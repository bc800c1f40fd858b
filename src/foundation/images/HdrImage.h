#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/images/Images.h"

namespace voxtrel {

/// A Radiance RGBE picture (".hdr", ".pic") as floats. Only the usual orientation, top to bottom
/// and left to right, is read, and the header's variables are ignored. A file that ends early still
/// loads, its missing rows zero, as long as its first scanline is whole; the budget then notes how
/// many rows it has.
struct HdrImage : FloatImage {
    /// Both leave the image empty when they fail, or when the picture would take more than the
    /// budget. A file that another program cuts while it is read fails. A picture larger than the
    /// budget's kept size is reduced as its scanlines come.
    bool Load(std::string_view path);
    bool Load(std::string_view path, ImageBudget& budget);
    bool Decode(std::span<const uint8_t> bytes);
    bool Decode(std::span<const uint8_t> bytes, ImageBudget& budget);
};

}  // namespace voxtrel
