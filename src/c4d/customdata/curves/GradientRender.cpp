// The colour of a gradient at a position.

#include "c4d/customdata/curves/CatmullRom.h"
#include "c4d/customdata/curves/GradientData.h"

namespace c4d {

namespace {

// Each step at least halves the span of knots, and an int32_t count can be halved only 31 times,
// so the search never runs out of steps first.
constexpr int kMaxSearchSteps = 40;
constexpr double kEMinusOne = 1.7182819;
constexpr double kUnlimited = std::numeric_limits<double>::infinity();

// Equal ends make a jump instead of a division by zero, which is what Biased relies on when the
// bias is 0 or 1.
double LinearStep(double from, double to, double x) {
    if (from == to) return x >= from ? 1 : 0;
    return std::clamp((x - from) / (to - from), 0.0, 1.0);
}

/// Bends a fraction so that it reaches one half at `bias`.
double Biased(double fraction, double bias) {
    // With a bias of 0.25, a fraction of 0.125 gives 0.5 * 0.5 = 0.25, and 0.625 gives 0.5 + 0.5 *
    // 0.5 = 0.75.
    return fraction < bias ? 0.5 * LinearStep(0, bias, fraction)
                           : 0.5 + 0.5 * LinearStep(bias, 1, fraction);
}

/// A cubic Bezier curve from 0 to 1 whose inner control values lean with the bias.
double BezierBlend(double t, double bias) {
    // A bias of 0.5 gives 0.375 and 0.625, so the curve is at 0.5 for t = 0.5. A bias of 0 gives
    // 0.75 and 1, which lifts that point to 0.78125. Unlike Biased, the curve need not reach one
    // half at the bias itself.
    const double first = 0.75 * (1 - bias);
    const double second = 0.25 + first;
    const double s = 1 - t;
    return 3 * s * s * t * first + 3 * s * t * t * second + t * t * t;
}

}  // namespace

void GradientData::InitRender() {
    renderKnots_.clear();
    if (alpha_) alpha_->InitRender();

    // Starting at 1 keeps the limit for cubic blends from falling below 1. A white knot of
    // brightness 3 raises it to 3.
    largestChannel_ = 1;
    for (int32_t i = 0, count = KnotCount(); i < count; ++i) {
        // GetKnot would supply a default knot here, which would show up as a colour that nobody
        // set.
        if (!KnotAt(i)) continue;
        const GradientKnot knot = GetKnot(i);
        const C4DVector color = knot.color * knot.brightness;
        largestChannel_ = std::max({largestChannel_, color.x, color.y, color.z});
        // The brightness is already multiplied into the colour, so it is 1 from here on.
        renderKnots_.push_back({color, 1, knot.position, knot.bias, i});
    }
    // The search needs ascending positions. Knots that share a position keep their order of
    // insertion, so the last of them starts the blend to the right.
    std::ranges::stable_sort(renderKnots_, {}, &GradientKnot::position);
    renderMode_ = data_.GetInt32(kInterpolation);
}

void GradientData::FreeRender() {
    renderKnots_.clear();
    if (alpha_) alpha_->FreeRender();
}

const GradientKnot* GradientData::RenderKnotAt(int32_t index) const {
    return index >= 0 && index < RenderKnotCount() ? &renderKnots_[index] : nullptr;
}

C4DVector GradientData::CalcGradientPixel(double x) const {
    if (renderKnots_.empty()) return isAlpha_ ? kOneVector : kZeroVector;
    if (x <= renderKnots_.front().position) return renderKnots_.front().color;
    if (x >= renderKnots_.back().position) return renderKnots_.back().color;
    // NaN fails both comparisons above and would fail those of the search too, so it has to be
    // caught before it.
    if (std::isnan(x)) return kZeroVector;

    int32_t low = 0, high = RenderKnotCount() - 1;
    for (int step = 0; step < kMaxSearchSteps && low < high; ++step) {
        // With knots at 0, 0.25 and 1 and x = 0.5, the middle is 1, and the fraction is 0.25 /
        // 0.75, one third. As low < high, middle + 1 is a valid index.
        const int32_t middle = low + (high - low) / 2;
        const double from = renderKnots_[middle].position, to = renderKnots_[middle + 1].position;
        if (x < from) {
            high = middle;
        } else if (x > to) {
            low = middle + 1;
        } else if (from == to) {
            return renderKnots_[middle].color;
        } else {
            // Only negative channels are cut off; colours brighter than 1 pass through.
            return ClampComponents(Interpolate(middle, (x - from) / (to - from)), 0, kUnlimited);
        }
    }
    return renderKnots_.front().color;
}

C4DVector GradientData::Interpolate(int32_t segment, double fraction) const {
    const auto color = [&](int32_t offset) {
        // Beyond either end the outermost knot repeats, which gives the cubic its missing
        // neighbours.
        return renderKnots_[std::clamp(segment + offset, 0, RenderKnotCount() - 1)].color;
    };
    const auto blend = [&](double t) { return color(0) + (color(1) - color(0)) * t; };
    const double bias = renderKnots_[segment].bias;
    const double biased = Biased(fraction, bias);

    switch (renderMode_) {
        case kCubicKnot:
            // The cubic can overshoot its knots, so it is held below the brightest channel of the
            // whole ramp.
            return ClampComponents(CatmullRom(color(-1), color(0), color(1), color(2), biased), 0,
                                   largestChannel_);
        // This takes the plain fraction, since BezierBlend applies the bias itself.
        case kCubicBias: return blend(BezierBlend(fraction, bias));
        case kSmoothKnot: return blend(biased * biased * (3 - 2 * biased));
        case kLinearKnot: return blend(biased);
        case kLinear: return blend(fraction);
        case kStep: return color(0);
        // This rises from 0 to 1 and is at about 0.62 for a fraction of 0.5; the next case mirrors
        // it, with about 0.38.
        case kExponentialUp: return blend(std::log(1 + kEMinusOne * fraction));
        case kExponentialDown: return blend(1 - std::log(1 + kEMinusOne * (1 - fraction)));
    }
    return kZeroVector;
}

}  // namespace c4d
