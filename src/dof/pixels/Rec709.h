/*
 * Converts between encoded values and linear light, for one value or for the colour channels of a
 * pixel, whose alpha is left alone.
 */
#pragma once

// The transfer curve of ITU-R BT.709, on values whose full intensity is `max`.

#include <cmath>

#include "dof/pixels/Pixel.h"

namespace voxtrel::dof {

inline double DecodeRec709(double value, double max = 1) {
    const double v = value / max;
    // The limit is where the straight foot ends, 4.5 * 0.018 = 0.081. Negative values take the
    // foot too, since a fractional power of them is not a number.
    return max * (v > 0.081 ? std::pow((v + 0.099) / 1.099, 1 / 0.45) : v / 4.5);
}

inline double EncodeRec709(double value, double max = 1) {
    const double v = value / max;
    return max * (v >= 0.018 ? 1.099 * std::pow(v, 0.45) - 0.099 : 4.5 * v);
}

template <typename T>
Argb<T> DecodeRec709(const Argb<T>& color, double max = 1) {
    return color.MapColor([max](double value) { return DecodeRec709(value, max); });
}

template <typename T>
Argb<T> EncodeRec709(const Argb<T>& color, double max = 1) {
    return color.MapColor([max](double value) { return EncodeRec709(value, max); });
}

}  // namespace voxtrel::dof
