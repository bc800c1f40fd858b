/*
 * Computes with times as fractions of whole numbers kept in doubles. The factories and Quantize
 * end in Reduce, which keeps the products in later differences and comparisons small. The sign
 * stays in the numerator, as SetDenominator lets nothing below 1 through.
 */
#include "c4d/base/RationalTime.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "c4d/base/KitAssert.h"
#include "c4d/math/Scalars.h"

namespace c4d {

namespace {

constexpr double kMaxSeconds = 1e15;
constexpr double kTicksPerSecond = 1000;
constexpr double kNegligible = 0.001;
constexpr double kInt32Limit = 2147483520.0;
constexpr double kLargestField = 1e18;

double AtLeastOne(double value) {
    // NaN fails this comparison too and so becomes 1.
    if (value >= 1) return value;
    KitAssert();
    return 1;
}

// Euclid's algorithm: (12, 8) becomes (8, 4), then (4, 0), and returns 4. At the start b must not
// be zero. A remainder below 0.5 ends the loop, as scaled numbers need not be whole.
double FloatingGcd(double a, double b) {
    do {
        a = std::exchange(b, std::fmod(a, b));
    } while (b >= 0.5);
    return a;
}

}  // namespace

RationalTime RationalTime::FromSeconds(double seconds) {
    RationalTime time;
    time.numerator_ =
        std::floor(std::clamp(seconds, -kMaxSeconds, kMaxSeconds) * kTicksPerSecond + 0.5);
    time.denominator_ = kTicksPerSecond;
    time.Reduce();
    return time;
}

RationalTime RationalTime::FromFraction(double numerator, double denominator) {
    RationalTime time;
    // Rounding works on magnitudes, so -2.5 goes to -3 as 2.5 goes to 3.
    time.numerator_ = std::floor(std::abs(numerator) + 0.5);
    time.SetDenominator(std::floor(std::abs(denominator) + 0.5));
    if ((numerator >= 0) != (denominator >= 0)) time.numerator_ = -time.numerator_;
    time.Reduce();
    return time;
}

void RationalTime::SetDenominator(double denominator) {
    denominator_ = AtLeastOne(denominator);
}

int32_t RationalTime::FrameAt(double framesPerSecond) const {
    return TruncateToInt(std::floor(framesPerSecond * numerator_) / std::floor(denominator_));
}

void RationalTime::Quantize(double framesPerSecond) {
    const double rate = AtLeastOne(framesPerSecond);
    // 1/10 s at 25 frames is floor(25 / 10) = 2, giving 2/25; -1/10 s goes down to -3/25.
    numerator_ = std::floor(std::floor(rate * numerator_) / std::floor(denominator_));
    denominator_ = std::floor(rate);
    Reduce();
}

void RationalTime::Reduce() {
    const double top = std::abs(numerator_);
    const double bottom = std::abs(denominator_);
    if (top < kNegligible || bottom < kNegligible || !std::isfinite(top) ||
        !std::isfinite(bottom)) {
        *this = {};
        return;
    }

    double divisor = 1;
    if (top < kInt32Limit && bottom < kInt32Limit) {
        divisor = std::gcd(static_cast<int32_t>(top), static_cast<int32_t>(bottom));
    } else {
        const double scale = std::min(kLargestField / std::max(top, bottom), 1.0);
        numerator_ *= scale;
        denominator_ *= scale;
        // Scaling can push a small denominator under 1, while FloatingGcd and later divisions need
        // it above zero.
        if (std::abs(denominator_) < 1) denominator_ = 1;
        divisor = FloatingGcd(std::abs(numerator_), std::abs(denominator_));
    }
    numerator_ /= divisor;
    denominator_ /= divisor;
}

int32_t RationalTime::Compare(const RationalTime& a, const RationalTime& b) {
    // The cross products order like the fractions only because the denominators are positive.
    const double left = std::floor(a.numerator_ * b.denominator_);
    const double right = std::floor(b.numerator_ * a.denominator_);
    return (left > right) - (left < right);
}

RationalTime RationalTime::operator-(const RationalTime& other) const {
    return FromFraction(other.denominator_ * numerator_ - denominator_ * other.numerator_,
                        denominator_ * other.denominator_);
}

}  // namespace c4d
