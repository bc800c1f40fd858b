#pragma once

#include "c4d/math/C4DVector.h"

namespace c4d {

/// Hue is the x of a vector and runs from 0 to 1.
C4DVector RgbToHsv(const C4DVector& rgb);
C4DVector HsvToRgb(const C4DVector& hsv);
C4DVector RgbToHsl(const C4DVector& rgb);
C4DVector HslToRgb(const C4DVector& hsl);

}  // namespace c4d
