#pragma once

#include <cstdint>

namespace c4d {

/// A point in time as an exact fraction of seconds. Both fields hold whole numbers.
class RationalTime {
public:
    RationalTime() = default;

    /// To the nearest millisecond.
    static RationalTime FromSeconds(double seconds);
    /// Rounds both numbers to whole ones; a denominator below 1 becomes 1.
    static RationalTime FromFraction(double numerator, double denominator);

    double Numerator() const { return numerator_; }
    double Denominator() const { return denominator_; }
    void SetNumerator(double numerator) { numerator_ = numerator; }
    void SetDenominator(double denominator);

    double Seconds() const { return denominator_ == 0 ? 0 : numerator_ / denominator_; }
    int32_t FrameAt(double framesPerSecond) const;

    /// Snaps the time down to a whole frame.
    void Quantize(double framesPerSecond);
    void Reduce();

    /// -1, 0 or 1, by the cross products: 1/2 equals 2/4.
    static int32_t Compare(const RationalTime& a, const RationalTime& b);
    bool operator==(const RationalTime& other) const { return Compare(*this, other) == 0; }
    bool operator<(const RationalTime& other) const { return Compare(*this, other) < 0; }
    bool operator>(const RationalTime& other) const { return Compare(*this, other) > 0; }

    RationalTime operator-(const RationalTime& other) const;

private:
    double numerator_ = 0;
    double denominator_ = 1;
};

}  // namespace c4d
