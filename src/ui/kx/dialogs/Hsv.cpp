/*
 * Converts colours between RGB and HSV, with hue in degrees and the other numbers from 0 to 1.
 * Neither direction clamps its input.
 */
#include "ui/kx/dialogs/Hsv.h"

namespace voxtrel {
namespace {

/// The hue circle in six sectors, one from each primary or secondary colour to the next: red,
/// yellow, green, cyan, blue, magenta.
constexpr float kSectorDegrees = 60;
constexpr int kSectorCount = 6;
constexpr float kGreenHue = 120, kBlueHue = 240;

}  // namespace

Hsv RgbToHsv(KXMath::Point3<float> rgb) {
    constexpr float kTiny = 1e-5f;
    const auto [r, g, b] = rgb;
    const auto [min, max] = std::minmax({r, g, b});
    const float spread = max - min;
    Hsv hsv{.saturation = max >= kTiny ? spread / max : 0, .value = max};
    // A grey has no dominant channel and would divide by zero or nearly so; it keeps hue 0.
    if (spread < kTiny) return hsv;

    if (max == r) {
        // The full turn keeps the hue positive: (1, 0, 0.5) gives -30 + 360 = 330. Orange, (1,
        // 0.5, 0), gives 390, which is brought back to 30 below.
        hsv.hue = kSectorDegrees * (g - b) / spread + kHueCircle;
    } else if (max == g) {
        hsv.hue = kSectorDegrees * (b - r) / spread + kGreenHue;
    } else {
        hsv.hue = kSectorDegrees * (r - g) / spread + kBlueHue;
    }
    if (hsv.hue > kHueCircle) hsv.hue -= kHueCircle;
    return hsv;
}

KXMath::Point3<float> HsvToRgb(Hsv hsv) {
    // Hue 90 at full saturation and value gives sector 1 and f = 0.5, hence (0.5, 1, 0). Hue 360
    // gives sector 6, which the remainder turns into 0, red again.
    const int sector = int(hsv.hue / kSectorDegrees);
    const float f = hsv.hue / kSectorDegrees - float(sector);
    const float v = hsv.value;
    const float p = v * (1 - hsv.saturation);
    const float q = v * (1 - hsv.saturation * f);
    const float t = v * (1 - hsv.saturation * (1 - f));
    switch (sector % kSectorCount) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

}  // namespace voxtrel
