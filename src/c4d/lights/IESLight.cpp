/*
 * Fills an IESLight from a photometric text file or from its stored form, and computes the
 * brightness in any direction. LoadProfile checks for a signature and leaves the parsing to
 * IesFileReader, while ReadStored reads the tables itself. Evaluate interpolates in those tables,
 * and ComputeFlux averages Evaluate over many directions. The angles and candela values must
 * therefore be complete before ComputeFlux runs.
 */
#include "c4d/lights/IESLight.h"

#include "c4d/file/HyperFile.h"
#include "c4d/lights/IesFileReader.h"
#include "c4d/math/RandomGenerator.h"
#include "c4d/math/Rotation.h"
#include "foundation/files/Bytes.h"

namespace c4d {

namespace {

using std::numbers::pi;

bool HasSignature(std::string_view text) {
    constexpr size_t kExaminedBytes = 1024;
    constexpr size_t kUnexaminedTail = 8;

    std::string head(text.substr(0, kExaminedBytes));
    for (char& c : head) {
        if (c >= 'a' && c <= 'z') c += 'A' - 'a';
    }
    // npos is the largest size_t, so the minimum is the earlier match, or npos when neither word
    // occurs.
    const size_t first = std::min(head.find("IESN"), head.find("TILT"));
    // Text must follow the match: a word found at position 0 needs at least 9 characters in the
    // examined part.
    return first != std::string::npos && first + kUnexaminedTail < head.size();
}

/// The two neighbouring angles around a value, and where it lies between them.
struct Interval {
    size_t low;
    size_t high;
    double width;
    double fraction;
};

/// `value` is measured from `origin`. Beyond the angles, the interval at that end is extended.
Interval FindInterval(const std::vector<double>& angles, double origin, double value) {
    // The search starts at the second angle, so the list must not be empty. For angles 0, 10, 20
    // and a value of 12, high is 2, low is 1 and the fraction is 0.2. A value of 25 keeps the same
    // interval with a fraction of 1.5.
    const auto above = std::partition_point(angles.begin() + 1, angles.end(),
                                            [&](double angle) { return angle - origin <= value; });
    const size_t high = std::min<size_t>(above - angles.begin(), angles.size() - 1);
    const size_t low = high > 0 ? high - 1 : 0;
    const double width = angles[high] - angles[low];
    // A single angle, or two equal ones, gives a width of 0; the fraction of 1 then selects the
    // high entry without dividing.
    return {low, high, width, width > 0 ? (value - (angles[low] - origin)) / width : 1};
}

/// A symmetric luminaire lists only one plane, one quadrant or one half of the circle.
double FoldAzimuth(double degrees, const std::vector<double>& angles) {
    const double span = angles.back() - angles.front();
    if (span < 45) return 0;
    if (span < 135) {
        // One quadrant is mirrored onto the others: 120 becomes 60, 200 becomes 20 and 300 becomes
        // 60.
        if (degrees <= 180) return degrees <= 90 ? degrees : 180 - degrees;
        return degrees <= 270 ? degrees - 180 : 360 - degrees;
    }
    if (span >= 225) return degrees;
    // The half circle may start anywhere, so the result is the distance from its first angle. With
    // planes from 90 to 270, an azimuth of 300 is 210 away and folds to 150.
    degrees = std::abs(degrees - angles.front());
    return degrees > 180 ? 360 - degrees : degrees;
}

/// A cubic Hermite segment, with tangents from the neighbouring values.
double InterpolateColumn(std::span<const double> values, const std::vector<double>& angles,
                         const Interval& interval) {
    const auto [low, high, width, t] = interval;
    const auto tangent = [&](size_t from, size_t to) {
        // The slope is scaled by the interval's width because t runs from 0 to 1 and not in
        // degrees. Equal angles give a flat tangent instead of a division by zero.
        const double run = angles[to] - angles[from];
        return run > 0 ? (values[to] - values[from]) / run * interval.width : 0;
    };
    // At either end of the table the missing neighbour is replaced by the end value itself, which
    // makes the slope one-sided.
    const double m0 = tangent(low > 0 ? low - 1 : 0, high);
    const double m1 = tangent(low, std::min(high + 1, angles.size() - 1));
    const double rise = values[high] - values[low];
    // At t = 0 this yields values[low], and at t = 1 the tangent terms cancel and leave
    // values[high].
    return values[low] + m0 * t + (3 * rise - 2 * m0 - m1) * t * t +
           (m0 + m1 - 2 * rise) * t * t * t;
}

C4DVector DrawDirection(RandomGenerator& random) {
    C4DVector point;
    // Points outside the unit ball are redrawn, since normalizing points from the whole cube would
    // favour its corners. The order of the three draws is part of the result for a given seed.
    do {
        point.z = random.NextSigned();
        point.y = random.NextSigned();
        point.x = random.NextSigned();
    } while (Dot(point, point) > 1);
    return VectorNormalize(point);
}

}  // namespace

IESLight::LoadResult IESLight::LoadProfile(const FileLocation& location) {
    ByteStream stream;
    if (!stream.Open(location)) return LoadResult::CannotOpen;
    std::span<const uint8_t> bytes;
    if (!stream.View(stream.GetSize(), bytes) || bytes.empty()) return LoadResult::Unreadable;

    const std::string_view text = voxtrel::BytesAsText(bytes);
    if (!HasSignature(text)) return LoadResult::NotAProfile;
    // The parser writes straight into this object, so a profile that fails halfway leaves some
    // fields already changed.
    const bool parsed = IesFileReader(text).Parse(*this);
    return parsed && stream.Close() ? LoadResult::Loaded : LoadResult::Unreadable;
}

bool IESLight::ReadStored(HyperFile& file) {
    // One tag byte and a float of the narrower width.
    constexpr int64_t kMinNumberBytes = 5;

    int32_t version = 0, verticalCount = 0, horizontalCount = 0;
    const auto readNumber = [&](double& number) {
        // The lambda sees version by reference, so version has to be read before the first number.
        // From 4 on the numbers have the file's own width; before that they are 64-bit.
        return version >= 4 ? file.ReadFloatValue(number) : file.ReadFloat64Value(number);
    };
    if (!file.ReadValues(version, format, tilt) || !readNumber(maximumCandela) ||
        !file.ReadValues(verticalCount, horizontalCount)) {
        return false;
    }
    // The product of two 32-bit counts fits in 64 bits. Together with the comparison against the
    // bytes left, this bounds the sizes before anything is allocated.
    const int64_t tableSize = int64_t{verticalCount} * horizontalCount;
    if (verticalCount < 0 || horizontalCount < 0 ||
        tableSize + verticalCount + horizontalCount > file.BytesLeft() / kMinNumberBytes) {
        return false;
    }

    verticalAngles.resize(verticalCount);
    horizontalAngles.resize(horizontalCount);
    candela.resize(tableSize);
    for (auto* numbers : {&verticalAngles, &horizontalAngles, &candela}) {
        if (!std::ranges::all_of(*numbers, readNumber)) return false;
    }
    if (version > 1) {
        for (Utf16String& text : texts) file.ReadValue(text);
        file.ReadValues(shape, dimensions);
    }
    if (version > 2) return file.ReadValue(flux);
    // Versions up to 2 carry no flux. Computing it also replaces the maximum read above with the
    // largest table value.
    ComputeFlux();
    return !file.Failed();
}

double IESLight::Evaluate(const C4DVector& direction) const {
    // Keeps the poles inside a table that runs from 0 to 180 degrees.
    constexpr double kAlmostOne = 0.999999;

    const size_t rows = verticalAngles.size();
    // The fields are public and can disagree. This check guarantees that neither angle list is
    // empty and that each column lies inside the table.
    if (candela.empty() || candela.size() != rows * horizontalAngles.size()) return 0;
    // The minus sign makes -z the polar angle 0. Because of the factor, straight down gives about
    // 0.08 degrees instead of exactly 0.
    const double polar = SafeAcos(direction.z * -kAlmostOne) * 180 / pi;
    if (polar < verticalAngles.front() || polar > verticalAngles.back()) return 0;
    double azimuth = IesAzimuth(direction.x, direction.y) * 180 / pi;
    if (azimuth < 0) azimuth += 360;

    const Interval vertical = FindInterval(verticalAngles, 0, polar);
    const Interval horizontal = FindInterval(horizontalAngles, horizontalAngles.front(),
                                             FoldAzimuth(azimuth, horizontalAngles));
    const auto column = [&](size_t index) {
        return InterpolateColumn(std::span(candela).subspan(index * rows, rows), verticalAngles,
                                 vertical);
    };
    // Cubic along the vertical angles, linear between the two planes. With a single plane the
    // fraction is 1 and only that plane counts.
    const double value = column(horizontal.low) * (1 - horizontal.fraction) +
                         column(horizontal.high) * horizontal.fraction;
    // The cubic can dip below zero between table values, hence the lower limit.
    return std::max(0.0, maximumCandela > 0 ? value / maximumCandela : value);
}

void IESLight::ComputeFlux() {
    constexpr int32_t kSeed = 117641;
    constexpr int kSamples = 65536;

    maximumCandela = 0;
    // The maximum must be set before sampling, because Evaluate divides by it.
    for (double value : candela) maximumCandela = std::max(maximumCandela, value);

    RandomGenerator random;
    random.SetSeed(kSeed);
    double sum = 0;
    for (int i = 0; i < kSamples; ++i) sum += Evaluate(DrawDirection(random));
    // The mean over all samples times the full solid angle. A profile that is 1 in every direction
    // gives 4 * pi, the default of the field.
    flux = sum * (4 * pi / kSamples);
}

double IesAzimuth(double x, double y) {
    // Negative x mirrors the result, so the range runs from -pi to pi. As an example, (1, -1)
    // gives pi - pi / 4, or 135 degrees, and (-1, -1) gives -135.
    if (x < 0) return -IesAzimuth(-x, y);
    if (y == 0) return pi / 2;
    return y > 0 ? std::atan(x / y) : pi - std::atan(-x / y);
}

}  // namespace c4d
