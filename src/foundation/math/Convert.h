#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace voxtrel {

/// Truncates like a cast, but is defined for every value: NaN gives 0, and the rest saturates.
template <typename Integer = int32_t>
Integer TruncateToInt(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Integer>(value);
}

}  // namespace voxtrel
