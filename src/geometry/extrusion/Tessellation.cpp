#include "geometry/extrusion/Tessellation.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "geometry/ModelBudget.h"
#include "geometry/tessellation/FillWork.h"
#include "geometry/tessellation/Tessellator.h"

namespace voxtrel {
namespace {

/// GLU computes in floats, and its sweep breaks down once their products overflow: a contour with
/// a point this far out is left out of the fill.
constexpr float kMaxFillCoordinate = 1e9f;

bool IsFillable(const ContourRecord& record) {
    return std::ranges::all_of(record.points, [](Float3 point) {
        return std::abs(point.x) < kMaxFillCoordinate && std::abs(point.y) < kMaxFillCoordinate;
    });
}

PlaneContours FillableContours(std::span<const ContourRecord> records) {
    PlaneContours contours;
    for (const ContourRecord& record : records) {
        if (!IsFillable(record)) continue;
        for (const Float3 point : record.points) contours.points.push_back({point.x, point.y});
        contours.EndContour();
    }
    return contours;
}

/// Throws ModelTooLargeError, with a line that says which limit the fill would pass.
void CheckFillWork(const PlaneContours& contours) {
    const FillLimits& limits = kOutlineFillLimits;
    const FillWork work = MeasureFillWork(contours, limits);
    if (work.points > limits.points) {
        throw ModelTooLargeError(fmt::format(
            "it has more than {} points in one object, too many to fill", limits.points));
    }
    if (work.meetings > limits.meetings) {
        throw ModelTooLargeError(fmt::format(
            "its contours cross or touch more than {} times in one object, too often to fill",
            limits.meetings));
    }
    if (work.sweepSteps > limits.sweepSteps) {
        throw ModelTooLargeError(fmt::format(
            "its contours lie too densely side by side to fill: one object would take more "
            "than {} steps",
            limits.sweepSteps));
    }
    if (work.relabels > limits.relabels) {
        throw ModelTooLargeError(fmt::format(
            "too many of its contours touch one another to fill: joining them in one object "
            "would take more than {} steps",
            limits.relabels));
    }
}

Float3 PositionOf(const PlanePoint point) {
    return {float(point.x), float(point.y), 0.0f};
}

}  // namespace

std::vector<Float3> TessellateGroup(std::span<const ContourRecord> records) {
    const PlaneContours contours = FillableContours(records);
    CheckFillWork(contours);
    Tessellator tessellator(WindingRule::Odd, /*separateTriangles=*/false);
    // What the tessellator gave before an error is kept: it is the best fill there is.
    tessellator.Fill(contours);

    const auto position = [&](uint32_t index) {
        return index < contours.points.size()
                   ? PositionOf(contours.points[index])
                   : PositionOf(tessellator.Crossings()[index - contours.points.size()].at);
    };
    std::vector<Float3> triangles;
    triangles.reserve(3 * tessellator.Triangles().size());
    for (const FillTriangle& triangle : tessellator.Triangles()) {
        for (const uint32_t index : triangle) triangles.push_back(position(index));
    }
    return triangles;
}

std::vector<Float3> TessellateCap(std::span<const ContourRecord> records, float z) {
    const std::vector<Float3> flat = TessellateGroup(records);
    std::vector<Float3> cap;
    cap.reserve(flat.size());
    for (size_t i = 0; i < flat.size(); i += 3) {
        if (Length(Cross(flat[i + 1] - flat[i], flat[i + 2] - flat[i])) == 0.0f) continue;
        for (const Float3 corner : std::span(flat).subspan(i, 3))
            cap.push_back({corner.x, corner.y, z});
    }
    return cap;
}

// All triangles wind alike, but a sliver on its own can seem to run either way.
bool IsClockwise(std::span<const Float3> triangles) {
    double area = 0.0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        area += Cross(triangles[i + 1] - triangles[i], triangles[i + 2] - triangles[i]).z;
    }
    return area < 0.0;
}

void FlipTriangles(std::span<Float3> triangles) {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        std::swap(triangles[i + 1], triangles[i + 2]);
}

}  // namespace voxtrel
