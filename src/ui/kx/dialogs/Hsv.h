#pragma once

#include "foundation/math/Point.h"

namespace voxtrel {

/// The degrees of hue around the circle.
inline constexpr float kHueCircle = 360;

struct Hsv {
    float hue = 0;  ///< degrees; pure red is 360, at the top of the hue bar
    float saturation = 0;
    float value = 0;
};

/// Channels run from 0 to 1.
Hsv RgbToHsv(KXMath::Point3<float> rgb);
KXMath::Point3<float> HsvToRgb(Hsv hsv);

}  // namespace voxtrel
