#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/images/Images.h"

namespace voxtrel {

/// A Radiance RGBE picture (".hdr", ".pic") as floats. Only the usual orientation, top to bottom
/// and left to right, is read, and the header's variables are ignored. A file that ends early still
/// loads: its missing rows are zero.
struct HdrImage : FloatImage {
    /// Both leave the image empty when they fail.
    bool Load(std::string_view path);
    bool Decode(std::span<const uint8_t> bytes);
};

}  // namespace voxtrel
