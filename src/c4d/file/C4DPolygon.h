#pragma once

#include <cstdint>

namespace c4d {

/// Four point indices as the file gives them: nothing says that they name existing points.
struct C4DPolygon {
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    int32_t d = 0;

    constexpr bool IsTriangle() const { return c == d; }
    constexpr int CornerCount() const { return IsTriangle() ? 3 : 4; }
    constexpr int32_t Corner(int corner) const {
        return corner == 0 ? a : corner == 1 ? b : corner == 2 ? c : d;
    }
    constexpr bool operator==(const C4DPolygon&) const = default;
};

}  // namespace c4d
