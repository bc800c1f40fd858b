#pragma once

#include <vector>

#include "c4d/base/Utf16String.h"
#include "c4d/math/C4DVector.h"

namespace c4d {

class HyperFile;

struct SplineRange {
    double xMin = 0;
    double xMax = 1;
    double yMin = 0;
    double yMax = 1;

    C4DVector Size() const { return {xMax - xMin, yMax - yMin, 1}; }
    bool operator==(const SplineRange&) const = default;
};

struct SplineKnot {
    /// Any other stored value acts as kLinear.
    enum Interpolation : int32_t { kBezier, kLinear, kCubic };

    C4DVector position;
    int32_t flags = 0;  ///< the upper 16 bits are the knot's id
    bool selected = false;
    C4DVector leftTangent;
    C4DVector rightTangent;
    int32_t interpolation = kBezier;  ///< of the segment that starts here

    /// The largest double stands for a vertical slope.
    void SetTangentsFromSlope(Interpolation kind, double slope, int32_t knotCount,
                              const SplineRange& range);
    bool operator==(const SplineKnot&) const = default;
};

/// A curve y = f(x) through knots in ascending x.
struct SplineData {
    static constexpr int32_t kTypeId = 1009060;

    std::vector<SplineKnot> knots;
    double blend = 1;
    SplineRange range;
    double xStep = 0.1;
    double yStep = 0.1;
    SplineRange secondRange;
    bool storedFlags[3] = {};
    int32_t rangeMode = 0;  ///< 1 once a range has been set
    Utf16String formula = u"sin(x * pi)";
    bool oldStyle = false;  ///< every segment is cubic, whatever its knot says

    bool Read(HyperFile& file, int32_t level);
    bool operator==(const SplineData&) const = default;

    void SetRange(double xMin, double xMax, double stepX, double yMin, double yMax, double stepY);
    /// Replaces the knots by blank ones, two at least. A count below 1 changes nothing.
    void SetKnotCount(int32_t count);
    /// Mirrors the curve between its lowest and its highest knot.
    void FlipVertical();

    // Shapes that fill the range with evenly spaced knots.

    void PresetLinear(int32_t count);
    void PresetLinearPolyline(int32_t count);
    void PresetSquare(int32_t count);
    void PresetCube(int32_t count);
    void PresetSquareRoot(int32_t count);
    void PresetOneMinusSquare(int32_t count);
    void PresetSine(int32_t count);
    void PresetAbsCosine(int32_t count);

    /// The point of the curve at `x`; beyond its ends, the knot at that end.
    C4DVector Evaluate(double x) const;
};

}  // namespace c4d
