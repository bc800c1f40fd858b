#pragma once

#include <cstdint>

namespace voxtrel {

/// Brings any value into [0, period).
constexpr int64_t Wrap(int64_t value, int64_t period) {
    const int64_t rest = value % period;
    return rest < 0 ? rest + period : rest;
}

/// Counts up and down again, and stays for two steps at each end: 0, 1, 2, 2, 1, 0, 0, ...
constexpr int64_t Bounce(int64_t value, int64_t count) {
    const int64_t phase = Wrap(value, 2 * count);
    return phase < count ? phase : 2 * count - 1 - phase;
}

}  // namespace voxtrel
