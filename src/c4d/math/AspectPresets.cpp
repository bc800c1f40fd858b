/*
 * Translates between aspect ratios and preset numbers by searching or indexing two fixed tables.
 * Preset numbers start at 1, so 0 is free to mean that nothing matched.
 */
#include "c4d/math/AspectPresets.h"

#include <array>
#include <cmath>

namespace c4d {

namespace {

using Presets = std::array<double, 7>;
constexpr Presets kPixelAspects = {1.0, 0.9, 1.066666666666, 1.2, 1.3333333333333, 1.422222222222,
                                   2.0};
constexpr Presets kFilmAspects = {1.0, 4.0 / 3, 16.0 / 9, 1.5, 14.0 / 9, 1.85185, 2.38888888};
constexpr double kTolerance = 0.001;

int32_t PresetIndex(const Presets& presets, double ratio) {
    for (int32_t i = 0; i < std::ssize(presets); ++i) {
        // The first entry within the tolerance wins. A film ratio of 1.778 gives preset 3, but
        // 1.85 is 0.00185 away from 1.85185 and gives 0.
        if (std::abs(presets[i] - ratio) < kTolerance) return i + 1;
    }
    return 0;
}

double PresetValue(const Presets& presets, int32_t preset) {
    return preset >= 1 && preset <= std::ssize(presets) ? presets[preset - 1] : 0;
}

}  // namespace

int32_t PixelAspectPresetIndex(double ratio) {
    return PresetIndex(kPixelAspects, ratio);
}

int32_t FilmAspectPresetIndex(double ratio) {
    return PresetIndex(kFilmAspects, ratio);
}

double PixelAspectPresetValue(int32_t preset) {
    return PresetValue(kPixelAspects, preset);
}

double FilmAspectPresetValue(int32_t preset) {
    return PresetValue(kFilmAspects, preset);
}

}  // namespace c4d
