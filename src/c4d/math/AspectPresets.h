#pragma once

#include <cstdint>

namespace c4d {

/// The preset (1 to 7) within 0.001 of a ratio, else 0.
int32_t PixelAspectPresetIndex(double ratio);
int32_t FilmAspectPresetIndex(double ratio);

/// The ratio of a preset; 0 for any other number.
double PixelAspectPresetValue(int32_t preset);
double FilmAspectPresetValue(int32_t preset);

}  // namespace c4d
