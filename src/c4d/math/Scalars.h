#pragma once

#include <bit>
#include <cstdint>

#include "foundation/math/Convert.h"

namespace c4d {

// Numbers from a file may be anything, so they are never cast to integers directly.
using voxtrel::TruncateToInt;

/// Within 7 units in the last place. Numbers of opposite sign never are, not even the two zeros.
constexpr bool NearlyEqualUlps(double a, double b) {
    const auto bitsA = std::bit_cast<uint64_t>(a);
    const auto bitsB = std::bit_cast<uint64_t>(b);
    return (bitsA > bitsB ? bitsA - bitsB : bitsB - bitsA) <= 7;
}

}  // namespace c4d
