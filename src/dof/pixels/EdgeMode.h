#pragma once

#include <cstdint>

namespace voxtrel::dof {

/// What lies beyond a picture's edge. Values above `Skip` count as it.
enum class EdgeMode : int32_t { None = 0, Clamp = 1, Mirror = 2, Repeat = 3, Skip = 4 };

/// True when `c` lies in 0..length - 1. Otherwise the mode may move it there.
constexpr bool FoldCoordinate(int& c, int length, EdgeMode mode) {
    if (c >= 0 && c < length) return true;
    if (mode < EdgeMode::Clamp || mode >= EdgeMode::Skip) return false;

    const bool oddPeriod = c / length % 2 != 0;
    const int rest = c % length;
    if (mode == EdgeMode::Clamp) {
        c = c < 0 ? 0 : length - 1;
    } else if (mode == EdgeMode::Repeat) {
        c = c < 0 ? rest + length : rest;
    } else if (c < 0) {
        c = oddPeriod ? rest + length : -rest;
    } else {
        c = oddPeriod ? length - 1 - rest : rest;
    }
    if (c == length) c = length - 1;
    return false;
}

}  // namespace voxtrel::dof
