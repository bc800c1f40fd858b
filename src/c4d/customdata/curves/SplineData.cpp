/*
 * Reads curves from files, fills them with preset shapes and evaluates them. A preset passes a
 * function for height and slope over the unit square to ApplyShape, which replaces the knots,
 * stretches the shape over the current range and turns the slopes into tangents. Evaluate looks
 * for the segment around x and follows the kind stored in its left knot: a cubic through the
 * neighbouring knots, a Bezier curve through the tangents, or a straight line. The oldStyle flag,
 * which Read can set from the file version or the blend, overrides that choice with the cubic.
 */
#include "c4d/customdata/curves/SplineData.h"

#include <limits>
#include <numbers>

#include "c4d/customdata/curves/CatmullRom.h"
#include "c4d/file/HyperFile.h"

namespace c4d {

namespace {

using std::numbers::pi;

constexpr int32_t kFirstVersionWithTangents = 12606;
// SetTangentsFromSlope compares with this exact value, so a shape has to return the constant
// itself for a vertical tangent.
constexpr double kVerticalSlope = std::numeric_limits<double>::max();
constexpr double kHandleLength = 0.05;

void NumberKnots(std::vector<SplineKnot>& knots) {
    constexpr int kIdShift = 16;
    int32_t id = 0;
    // Ids count from 1 and sit above the lower 16 bits, which become 0: the first knot gets
    // 0x10000, the second 0x20000.
    for (SplineKnot& knot : knots) knot.flags = ++id << kIdShift;
}

/// A point of a shape over the unit square.
struct ShapePoint {
    double height;
    double slope;
};

template <class Shape>
void ApplyShape(SplineData& spline, int32_t count, const Shape& shape,
                SplineKnot::Interpolation kind = SplineKnot::kBezier) {
    if (count < 1) return;
    spline.SetKnotCount(count);
    // SetKnotCount turns a count of 1 into 2, so the real count is read back; otherwise the
    // division below would be by zero.
    count = static_cast<int32_t>(spline.knots.size());
    const SplineRange& range = spline.range;
    for (int32_t i = 0; i < count; ++i) {
        const double u = i / (count - 1.0);
        const ShapePoint point = shape(u);
        SplineKnot& knot = spline.knots[i];
        // The shape's fractions scale with the range: for x from 2 to 4 and three knots, u is 0,
        // 0.5 and 1, and the knots sit at 2, 3 and 4.
        knot.position =
            C4DVector{range.xMin, range.yMin, 0} + C4DVector{u, point.height, 0} * range.Size();
        knot.SetTangentsFromSlope(kind, point.slope, count, range);
    }
}

void ApplyLine(SplineData& spline, int32_t count, SplineKnot::Interpolation kind) {
    const C4DVector size = spline.range.Size();
    const double slope = size.x != 0 ? size.y / size.x : 1;
    const auto line = [slope](double u) { return ShapePoint{u, slope}; };
    ApplyShape(spline, count, line, kind);
}

double EvaluateBezier(const SplineKnot& from, const SplineKnot& to, double x) {
    constexpr int kHalvings = 20;

    // Handles that overlap in x would make the curve turn back.
    const double width = to.position.x - from.position.x;
    C4DVector right = from.rightTangent, left = to.leftTangent;
    if (right.x - left.x > width) {
        // Each handle is first cut to the width, then both shrink together until their x extents
        // add up to it. For width 1 and extents of 2 and 0.5, the first step leaves 1 and 0.5, the
        // second 2/3 and 1/3. Whole vectors are scaled, so the handles keep their directions.
        if (right.x > width) right = right * (width / right.x);
        if (-left.x > width) left = left * (width / -left.x);
        const double shrink = width / (right.x - left.x);
        right = right * shrink;
        left = left * shrink;
    }

    const auto pointAt = [&](double t) {
        const double t2 = t * t, t3 = t2 * t;
        // This is the cubic Hermite form, with four times the handles as its end derivatives. The
        // left handle points backwards, hence its minus sign.
        return from.position * (2 * t3 - 3 * t2 + 1) + right * (4 * (t3 - 2 * t2 + t)) +
               to.position * (3 * t2 - 2 * t3) - left * (4 * (t3 - t2));
    };
    if (x <= from.position.x) return from.position.y;
    double low = 0, high = 1, t = 0;
    // The curve gives x and y by t, so the t that belongs to x is searched for. Twenty halvings
    // narrow it to about a millionth of the segment.
    for (int i = 0; i < kHalvings; ++i) {
        t = (low + high) / 2;
        (pointAt(t).x < x ? low : high) = t;
    }
    return pointAt(t).y;
}

}  // namespace

void SplineKnot::SetTangentsFromSlope(Interpolation kind, double slope, int32_t knotCount,
                                      const SplineRange& range) {
    interpolation = kind;
    // The handles get shorter as knots get closer: 5 knots give 0.05 of the range, 10 knots 0.025.
    // The value is negative because the left handle is computed first, and the right one mirrors
    // it.
    const double h = 5.0 / knotCount * -kHandleLength;
    // Multiplying by the marker value would give a huge handle, so a vertical one gets a height
    // and no width.
    const bool vertical = slope == kVerticalSlope;
    leftTangent = (vertical ? C4DVector{0, h, 0} : C4DVector{h, slope * h, 0}) * range.Size();
    rightTangent = -leftTangent;
}

// Each level appends fields to those of the levels below, so the blocks must stay in this order.
// At level 0 the count is read, but no knots follow it.
bool SplineData::Read(HyperFile& file, int32_t level) {
    int32_t count = 0;
    if (!file.ReadValues(count, blend)) return false;
    if (level >= 1 && count > 0) {
        // The count comes from the file, so it is checked before memory is allocated for it.
        if (!file.CheckCount(count, kMinVectorValueBytes)) return false;
        knots.resize(count);
    }
    for (SplineKnot& knot : knots) {
        if (!file.Discard<bool>() || !file.ReadValue(knot.position)) return false;
    }
    for (size_t i = 0; level >= 2 && i < knots.size(); ++i) {
        if (!file.Discard<int32_t>()) return false;
    }
    if (level < 3) NumberKnots(knots);
    formula = level >= 4 ? file.Next<Utf16String>() : Utf16String();

    if (level >= 5) {
        for (SplineKnot& knot : knots) {
            if (!file.ReadValues(knot.selected, knot.leftTangent, knot.rightTangent, knot.flags,
                                 knot.interpolation)) {
                return false;
            }
        }
        // From here on the results of single reads are not looked at; the call of Failed() at the
        // end decides.
        file.Discard<int32_t>();
    }
    if (level >= 6) {
        // Before level 9 this was stored as a bool, so true becomes mode 1.
        rangeMode = level >= 9 ? file.Next<int32_t>() : file.Next<bool>();
        for (SplineRange* r : {&range, &secondRange}) {
            file.ReadValues(r->xMin, r->xMax, r->yMin, r->yMax);
        }
    }
    if (level >= 7) file.ReadValues(storedFlags[0], storedFlags[1], storedFlags[2]);
    if (level >= 8) file.ReadValue(oldStyle);

    const int32_t version = file.GetFileVersion();
    // A version of 0 does not count as old. Version 12605 does, 12606 does not, and a blend below
    // 1 sets the flag whatever the version.
    oldStyle |= (version > 0 && version < kFirstVersionWithTangents) || blend < 1;
    return !file.Failed();
}

// Existing knots stay where they are. A preset reads the range when it runs, so the range has to
// be set first.
void SplineData::SetRange(double xMin, double xMax, double stepX, double yMin, double yMax,
                          double stepY) {
    range = {xMin, xMax, yMin, yMax};
    xStep = stepX;
    yStep = stepY;
    rangeMode = 1;
}

void SplineData::SetKnotCount(int32_t count) {
    if (count < 1) return;
    knots.assign(std::max(count, 2), {});
    NumberKnots(knots);
}

void SplineData::FlipVertical() {
    if (knots.empty()) return;
    // These are copies of the two knots, so the limits hold still while the loop changes the
    // originals. With limits 1 and 5, a height of 2 becomes 4.
    const auto [bottom, top] =
        std::ranges::minmax(knots, {}, [](const SplineKnot& knot) { return knot.position.y; });
    for (SplineKnot& knot : knots) {
        knot.position.y = top.position.y + bottom.position.y - knot.position.y;
        knot.leftTangent.y = -knot.leftTangent.y;
        knot.rightTangent.y = -knot.rightTangent.y;
    }
}

void SplineData::PresetLinear(int32_t count) {
    ApplyLine(*this, count, SplineKnot::kBezier);
}

void SplineData::PresetLinearPolyline(int32_t count) {
    ApplyLine(*this, count, SplineKnot::kLinear);
}

void SplineData::PresetSquare(int32_t count) {
    ApplyShape(*this, count, [](double u) { return ShapePoint{u * u, 2 * u}; });
}

void SplineData::PresetCube(int32_t count) {
    ApplyShape(*this, count, [](double u) { return ShapePoint{u * u * u, 3 * u * u}; });
}

void SplineData::PresetSquareRoot(int32_t count) {
    ApplyShape(*this, count, [](double u) {
        // The slope of the root grows without limit towards 0, so the first knot gets the vertical
        // marker.
        return ShapePoint{std::sqrt(u), u > 0 ? 0.5 / std::sqrt(u) : kVerticalSlope};
    });
}

void SplineData::PresetOneMinusSquare(int32_t count) {
    ApplyShape(*this, count, [](double u) { return ShapePoint{1 - u * u, -2 * u}; });
}

void SplineData::PresetSine(int32_t count) {
    ApplyShape(*this, count, [](double u) {
        return ShapePoint{0.5 + 0.5 * std::sin(2 * pi * u), pi * std::cos(2 * pi * u)};
    });
}

void SplineData::PresetAbsCosine(int32_t count) {
    ApplyShape(*this, count, [](double u) {
        return ShapePoint{std::abs(std::cos(pi * u)), (u < 0.5 ? -pi : pi) * std::sin(pi * u)};
    });
    // Only an odd count of 3 or more puts a knot at u = 0.5; with 5 knots it is index 2, at 2/4.
    if (count < 3 || count % 2 == 0) return;

    // The middle knot sits on the cusp.
    SplineKnot& corner = knots[count / 2];
    // Both handles point upwards, along the slopes -pi and pi that meet here. The mirrored handles
    // from ApplyShape would round the corner off.
    corner.leftTangent = C4DVector{-kHandleLength, kHandleLength * pi, 0} * range.Size();
    corner.rightTangent = C4DVector{kHandleLength, kHandleLength * pi, 0} * range.Size();
}

C4DVector SplineData::Evaluate(double x) const {
    if (knots.empty()) return {x, 0, 0};
    // The negated comparison also sends NaN to the first knot.
    if (!(x >= knots.front().position.x)) return knots.front().position;
    if (x >= knots.back().position.x) return knots.back().position;

    // A scan finds a segment that holds x even when a file has the knots out of order.
    const auto to =
        std::ranges::find_if(knots, [x](const SplineKnot& knot) { return x < knot.position.x; });
    // The checks above ensure that a knot lies beyond x and that it is not the first. The knot
    // before it is at or left of x, so the width below is above zero.
    const auto from = to - 1;
    const C4DVector &p1 = from->position, &p2 = to->position;
    const double t = (x - p1.x) / (p2.x - p1.x);

    if (oldStyle || from->interpolation == SplineKnot::kCubic) {
        // At either end of the curve the end knot stands in for its missing neighbour.
        const double y0 = from == knots.begin() ? p1.y : from[-1].position.y;
        const double y3 = to + 1 == knots.end() ? p2.y : to[1].position.y;
        return {x, CatmullRom(y0, p1.y, p2.y, y3, t), 0};
    }
    if (from->interpolation == SplineKnot::kBezier) return {x, EvaluateBezier(*from, *to, x), 0};
    return {x, p1.y + t * (p2.y - p1.y), 0};
}

}  // namespace c4d
