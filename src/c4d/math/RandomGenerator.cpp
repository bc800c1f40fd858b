/*
 * Steps a 31-bit linear state and derives uniform and normal deviates from it, so every call
 * shifts the values that later calls return.
 */
#include "c4d/math/RandomGenerator.h"

#include <cmath>
#include <utility>

namespace c4d {

void RandomGenerator::SetSeed(int32_t seed) {
    state_ = static_cast<uint32_t>(seed);
    // A spare kept from the old sequence would otherwise be the first normal deviate after
    // reseeding.
    spare_.reset();
}

double RandomGenerator::NextUnit() {
    constexpr uint32_t kMultiplier = 69069;
    // This is 2^31 + 1, so even the largest state, 2^31 - 1, stays below 1.
    constexpr double kRange = 2147483649.0;
    state_ = (state_ * kMultiplier + kMultiplier) & 0x7fffffff;
    return state_ / kRange;
}

// The polar method, which yields two deviates at a time.
double RandomGenerator::NextNormal() {
    if (spare_) return *std::exchange(spare_, std::nullopt);
    for (;;) {
        const double u = NextSigned();
        const double v = NextSigned();
        const double square = u * u + v * v;
        if (square <= 0 || square >= 1) continue;
        const double factor = std::sqrt(-2 * std::log(square) / square);
        spare_ = factor * u;
        return factor * v;
    }
}

}  // namespace c4d
