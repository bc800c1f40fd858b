#pragma once

#include <cstdint>
#include <span>

#include "geometry/extrusion/ContourRecord.h"

/// What filling contours costs the tessellator, weighed before it starts: once it has begun it can
/// be neither watched nor stopped. Its time grows with the places where contours cross or touch,
/// each of which splits or merges the regions around it, and with how many edges lie side by side
/// across its sweep; its memory with the points. Two thousand overlapping rectangles cross a
/// million times and would take minutes and gigabytes, while the text and artwork of a page stay
/// far below every limit.
namespace voxtrel {

/// The most points in one fill: the tessellator takes about 500 bytes for each.
inline constexpr size_t kMaxFillPoints = 1'000'000;
/// The most meetings of edges in one fill, where they cross or where one touches another: the
/// tessellator splits or merges edges at each. 100,000 take it about a second.
inline constexpr size_t kMaxFillCrossings = 100'000;
/// The most steps of the sweep in one fill: an edge passed over while the tessellator looks for
/// where a contour starts, or while crossings are counted. 50 million take it a second or two.
inline constexpr uint64_t kMaxFillSweepSteps = 50'000'000;

/// GLU computes in floats, and its sweep breaks down once their products overflow: a contour with
/// a point this far out is left out of the fill.
inline constexpr float kMaxFillCoordinate = 1e9f;

bool IsFillable(const ContourRecord& record);

/// The counts of one fill of the fillable records, each counted until it passes its limit.
struct FillWork {
    size_t points = 0;
    size_t crossings = 0;  ///< And touches.
    uint64_t sweepSteps = 0;

    bool IsWithinLimits() const;
};

FillWork MeasureFillWork(std::span<const ContourRecord> records);

/// Throws ModelTooLargeError (geometry/ModelBudget.h), with a line that says which limit the fill
/// would pass.
void CheckFillWork(std::span<const ContourRecord> records);

}  // namespace voxtrel
