/*
 * Weighs how well a colour fits a selection of hue, saturation and lightness. The bounds of each
 * range are put in order once, and a cyclic range is moved by whole turns so that it starts within
 * 0..1. Each colour is then converted to HSL, and its three range weights are multiplied, so a
 * single 0 rules the colour out.
 */
#include "dof/pixels/HslRangeSelection.h"

#include <algorithm>
#include <cmath>

namespace voxtrel::dof {
namespace {

/// Just over a whole turn, so that both of its ends are inside.
constexpr double kWidestRange = 1.00001;

struct Hsl {
    double hue, saturation, lightness;
};

Hsl ToHsl(const ChannelSum& c) {
    const auto [min, max] = std::minmax({c.red, c.green, c.blue});
    const double lightness = (max + min) / 2;
    if (max == min) return {0, 0, lightness};

    const double chroma = max - min;
    // Counts sixths of the colour circle from red, and comes out negative on the magenta side: red
    // 1, green 0, blue 0.5 gives -0.5, which becomes 5.5 / 6 = 0.917.
    const double sector = c.red == max     ? (c.green - c.blue) / chroma
                          : c.green == max ? 2 + (c.blue - c.red) / chroma
                                           : 4 + (c.red - c.green) / chroma;
    return {(sector < 0 ? sector + 6 : sector) / 6,
            chroma / (lightness > 0.5 ? 2 - max - min : max + min), lightness};
}

}  // namespace

PreparedSelection::Range::Range(const HslRange& range, bool wraps)
    : lower(std::min(range.low, range.high) + range.shift),
      upper(std::max(range.low, range.high) + range.shift),
      peak((range.peak + 1) / 2),
      falloff(range.falloff) {
    if (wraps) {
        // A lower bound of -0.25 gives -1 turn and so becomes 0.75. Both bounds move alike, which
        // keeps the width.
        const double turns = std::trunc(lower >= 0 ? lower : lower - 1);
        lower -= turns;
        upper -= turns;
        if (upper >= lower + 1) upper = lower + kWidestRange;
    }
    inverseWidth = upper == lower ? 1 : 1 / (upper - lower);
}

double PreparedSelection::Range::Weight(double value) const {
    // A value below the range is tried one turn further on: in 0.75 to 1.25, 0.1 counts as 1.1 and
    // gets t = 0.7.
    const bool wrapped = value < lower;
    if (wrapped) value += 1;
    // Written as a negation so that a value that is not a number gets 0.
    if (!(wrapped ? value < upper : value <= upper)) return 0;
    if (falloff <= 0) return 1;

    const double t = (value - lower) * inverseWidth;
    // The test for a peak of 1 keeps the falling slope from dividing by zero at the upper bound.
    const double slope = t < peak ? t / peak : peak == 1 ? 1 : 1 - (t - peak) / (1 - peak);
    return std::pow(ClampChannel(slope, 1), falloff);
}

PreparedSelection::PreparedSelection(const HslRangeSelection& selection, bool floatPixels)
    : enabled_(selection.enabled),
      hue_(selection.hue, true),
      saturation_(selection.saturation, true),
      lightness_(selection.lightness, !floatPixels) {}

double PreparedSelection::Weight(const ChannelSum& color) const {
    if (!enabled_) return 0;
    const Hsl hsl = ToHsl(color);
    return hue_.Weight(hsl.hue) * saturation_.Weight(hsl.saturation) *
           lightness_.Weight(hsl.lightness);
}

}  // namespace voxtrel::dof
