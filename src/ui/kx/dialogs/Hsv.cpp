#include "ui/kx/dialogs/Hsv.h"

namespace voxtrel {

Hsv RgbToHsv(KXMath::Point3<float> rgb) {
    constexpr float kTiny = 1e-5f;
    const auto [r, g, b] = rgb;
    const auto [min, max] = std::minmax({r, g, b});
    const float spread = max - min;
    Hsv hsv{.saturation = max >= kTiny ? spread / max : 0, .value = max};
    if (spread < kTiny) return hsv;

    if (max == r) {
        hsv.hue = 60 * (g - b) / spread + 360;
    } else if (max == g) {
        hsv.hue = 60 * (b - r) / spread + 120;
    } else {
        hsv.hue = 60 * (r - g) / spread + 240;
    }
    if (hsv.hue > 360) hsv.hue -= 360;
    return hsv;
}

KXMath::Point3<float> HsvToRgb(Hsv hsv) {
    const int sector = int(hsv.hue / 60);
    const float f = hsv.hue / 60 - float(sector);
    const float v = hsv.value;
    const float p = v * (1 - hsv.saturation);
    const float q = v * (1 - hsv.saturation * f);
    const float t = v * (1 - hsv.saturation * (1 - f));
    switch (sector % 6) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

}  // namespace voxtrel
