#pragma once

// Shared by the sources of this folder; not part of the layer's interface.

#include <ctime>

namespace voxtrel::platform {

inline double ToMillisecondsSince1601(const timespec& time) {
    constexpr double kSecondsFrom1601To1970 = 11'644'473'600.0;
    return (static_cast<double>(time.tv_sec) + kSecondsFrom1601To1970) * 1e3 +
           static_cast<double>(time.tv_nsec) * 1e-6;
}

}  // namespace voxtrel::platform
