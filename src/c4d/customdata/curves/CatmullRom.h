#pragma once

namespace c4d {

/// The cubic that runs from `p1` to `p2` as `t` goes from 0 to 1, for numbers and vectors.
template <class T>
constexpr T CatmullRom(const T& p0, const T& p1, const T& p2, const T& p3, double t) {
    const T a = p1 * 1.5 - p0 * 0.5 - p2 * 1.5 + p3 * 0.5;
    const T b = p0 - p1 * 2.5 + p2 * 2.0 - p3 * 0.5;
    const T c = p2 * 0.5 - p0 * 0.5;
    return ((a * t + b) * t + c) * t + p1;
}

}  // namespace c4d
