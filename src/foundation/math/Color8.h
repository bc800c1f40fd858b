#pragma once

#include <cstdint>

namespace voxtrel {

/// A colour as materials store it. White by default.
struct Color8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color8&) const = default;
};

}  // namespace voxtrel
