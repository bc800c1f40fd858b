#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "geometry/tessellation/PlaneContours.h"

/// What filling contours costs the tessellator, weighed before it starts: once it has begun it can
/// be neither watched nor stopped. It fills each group of GroupApartContours on its own, and in
/// each its time grows
/// - with the places where edges cross or touch, each of which splits or merges the regions
///   around it: two thousand overlapping rectangles cross a million times;
/// - with the edges that lie side by side across its sweep, which it walks to place each contour
///   that begins;
/// - and with the contours and meetings of the group times its points: each joins or splits loops
///   of edges, and the tessellator relabels the edges of one of them, which may be nearly all.
/// Its memory grows with the points of the group. The text and artwork of a page stay far below
/// every limit, and so do the faces of model files below theirs.
namespace voxtrel {

/// What one fill may take. Each count is of all groups together, but for the points, which the
/// tessellator holds one group at a time.
struct FillLimits {
    size_t points = 0;            ///< In the largest group.
    size_t meetings = 0;          ///< Where edges cross, or touch, or run along each other.
    size_t crossings = SIZE_MAX;  ///< Of the meetings, those where two edges cross.
    uint64_t sweepSteps = 0;      ///< Edges passed over in the sweep, each with a comparison.
    uint64_t relabels = 0;        ///< Edges relabelled where loops join, a few nanoseconds each.
    double nanoseconds = std::numeric_limits<double>::infinity();  ///< See FillWork::Nanoseconds.
};

/// The fills of outlines, which the tessellator ends in seconds: 100,000 meetings or 50 million
/// sweep steps take it a second or two, as 8 billion relabels take it ten; it takes about 500
/// bytes a point. A line of four hundred dense glyphs that touch one another takes it 6 billion
/// relabels.
inline constexpr FillLimits kOutlineFillLimits{
    .points = 1'000'000, .meetings = 100'000, .sweepSteps = 50'000'000, .relabels = 8'000'000'000};

/// The limits for one face of `corners` corners whose fan from its first corner covers `fanCover`
/// times the area that the face encloses, counted with its sign; infinite where that is none.
/// Past them the face gets its fan, which is the last resort:
/// - each crossing adds a point and two triangles, so a fill may cross itself a few times a
///   corner, as the faces of a file must cost in proportion to its bytes;
/// - the time of the fill must stay below what the fan's needless cover costs to draw on one frame
///   of the face framed at the size of a picture, and a second or two at most. Where the fan is
///   right, it covers what the face encloses once, and only a fill of a few milliseconds pays.
FillLimits FaceFillLimits(size_t corners, double fanCover);

/// The counts of one fill, each counted until it passes its limit, when the rest are not counted.
struct FillWork {
    size_t points = 0;  ///< Of the largest group.
    size_t meetings = 0;
    size_t crossings = 0;
    uint64_t sweepSteps = 0;
    uint64_t placingSteps = 0;  ///< Of the sweep steps, those of the tessellator's own sweep.
    uint64_t relabels = 0;

    bool IsWithin(const FillLimits& limits) const;
    /// What weighing the contours and filling them take together.
    double Nanoseconds() const;
};

FillWork MeasureFillWork(const PlaneContours& contours, const FillLimits& limits);

/// The most triangles that a fill of `points` points with `crossings` crossings can give: each
/// crossing adds a point, where edges that only touch or run along each other meet at points that
/// are there, and triangles that share their points are at most twice as many.
size_t MostFillTriangles(size_t points, size_t crossings);

}  // namespace voxtrel
