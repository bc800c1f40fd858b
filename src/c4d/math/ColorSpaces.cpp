/*
 * Converts colors between RGB and two hue-based forms, HSV and HSL. Hue is a fraction of a full
 * turn, so its six sectors are each 1/6 wide, and the results travel in the x, y and z of a
 * vector. Greys have no hue, so each function handles them before the sector arithmetic, which
 * also avoids dividing by a zero range.
 */
#include "c4d/math/ColorSpaces.h"

#include "c4d/math/Scalars.h"

namespace c4d {

namespace {

constexpr double kGreySaturation = 0.001;
constexpr double kUndefinedHueDegrees = -1;

double HslChannel(double low, double high, double degrees) {
    // One turn is enough, because HslToRgb shifts a hue of 0 to 360 degrees by at most 120 either
    // way.
    if (degrees > 360) degrees -= 360;
    if (degrees < 0) degrees += 360;
    if (degrees < 60) return low + (high - low) * degrees / 60;
    if (degrees < 180) return high;
    if (degrees < 240) return low + (high - low) * (240 - degrees) / 60;
    return low;
}

}  // namespace

C4DVector RgbToHsv(const C4DVector& rgb) {
    const auto [r, g, b] = rgb;
    const auto [low, high] = std::minmax({r, g, b});
    if (high <= 0) return {};
    const double saturation = 1 - low / high;
    if (saturation < kGreySaturation) return {0, 0, low};

    const double range = high - low;
    // The brightest channel picks the base sector and the other two the place around it. For (1,
    // 0, 0.5) the sector is -0.5, and the added full turn makes the hue about 0.917.
    const double sector = r == high   ? (g - b) / range
                          : g == high ? (b - r) / range + 2
                                      : (r - g) / range + 4;
    return {sector < 0 ? sector / 6 + 1 : sector / 6, saturation, high};
}

C4DVector HsvToRgb(const C4DVector& hsv) {
    const auto [hue, saturation, value] = hsv;
    if (saturation < kGreySaturation) return {value, value, value};

    const double position = hue == 1 ? 0 : 6 * hue;
    const double sector = std::floor(position);
    const double low = value * (1 - saturation);
    const double falling = value * (1 - (position - sector) * saturation);
    const double rising = value * (1 - (1 - (position - sector)) * saturation);
    switch (TruncateToInt(sector)) {
        case 1: return {falling, value, low};
        case 2: return {low, value, rising};
        case 3: return {low, falling, value};
        case 4: return {rising, low, value};
        case 5: return {value, low, falling};
        // Covers sector 0 and any sector outside 1 to 5.
        default: return {value, rising, low};
    }
}

C4DVector RgbToHsl(const C4DVector& rgb) {
    const auto [low, high] = std::minmax({rgb.x, rgb.y, rgb.z});
    const double lightness = (high + low) / 2;
    const double range = high - low;
    if (lightness <= 0 || range <= 0) return {0, 0, lightness};

    const double divisor = lightness <= 0.5 ? high + low : 2 - high - low;
    // Each component becomes its distance from the brightest, in units of the range: 0 for the
    // brightest, 1 for the darkest.
    const auto [r, g, b] = (C4DVector{high, high, high} - rgb) / range;
    // This first value stands only when blue is the brightest: pure blue gives 3 + 1 = 4, a hue of
    // 240 degrees.
    double sector = rgb.x != low ? 5 - r : 3 + g;
    if (rgb.x == high) {
        // Pure red gives 5 + 1 = 6 and so hue 1, where RgbToHsv gives 0. HslToRgb turns both into
        // red.
        sector = rgb.y != low ? 1 - g : 5 + b;
    } else if (rgb.y == high) {
        sector = rgb.z != low ? 3 - b : 1 + r;
    }
    return {sector / 6, divisor != 0 ? range / divisor : range, lightness};
}

C4DVector HslToRgb(const C4DVector& hsl) {
    const auto [hue, saturation, lightness] = hsl;
    const double degrees = hue * 360;
    if (saturation == 0 || degrees == kUndefinedHueDegrees)
        return {lightness, lightness, lightness};

    const double high = lightness <= 0.5 ? lightness * (1 + saturation)
                                         : lightness + saturation - lightness * saturation;
    const double low = 2 * lightness - high;
    // Red and blue read the same curve as green, a third of a turn ahead and behind. At hue 0 with
    // low 0 and high 1 this gives (1, 0, 0).
    return {HslChannel(low, high, degrees + 120), HslChannel(low, high, degrees),
            HslChannel(low, high, degrees - 120)};
}

}  // namespace c4d
