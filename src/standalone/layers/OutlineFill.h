#pragma once

#include <span>
#include <vector>

#include "standalone/project/Project.h"

namespace voxtrel::standalone {

enum class FillRule { NonZero, EvenOdd };

/// How much of each pixel, from 0 to 1 and row by row, the closed outlines cover once they are
/// scaled by `scale`.
std::vector<float> FillOutlines(std::span<const Outline> outlines, FillRule rule,
                                hostapi::Vector2 scale, hostapi::Size size);

}  // namespace voxtrel::standalone
