#include <gmock/gmock.h>

#include <chrono>
#include <numeric>

#include "geometry/tessellation/FillWork.h"
#include "geometry/tessellation/Tessellator.h"

namespace voxtrel {
namespace {

using Contour = std::vector<PlanePoint>;

/// Counter-clockwise, with y upward.
Contour Rectangle(double x, double y, double width, double height) {
    return {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
}

Contour Reversed(Contour contour) {
    std::ranges::reverse(contour);
    return contour;
}

PlaneContours Of(std::span<const Contour> list) {
    PlaneContours contours;
    for (const Contour& contour : list) {
        contours.points.insert(contours.points.end(), contour.begin(), contour.end());
        contours.EndContour();
    }
    return contours;
}

/// A row of squares apart, and the same row inside a frame, which makes one group of them all.
std::vector<Contour> RowOfSquares(int count, bool framed) {
    std::vector<Contour> row;
    if (framed) row.push_back(Rectangle(-1, -1, 10.0 * count + 1, 7));
    for (int i = 0; i < count; ++i) row.push_back(Rectangle(10.0 * i, 0, 5, 5));
    return row;
}

size_t MeetingsOf(std::span<const Contour> contours) {
    return MeasureFillWork(Of(contours), kOutlineFillLimits).meetings;
}

size_t CrossingsOf(std::span<const Contour> contours) {
    return MeasureFillWork(Of(contours), kOutlineFillLimits).crossings;
}

TEST(FillWork, CountsWhereContoursCrossOrTouch) {
    // Two bars across two others: each pair crosses four times.
    const Contour hash[] = {Rectangle(0, 10, 100, 10), Rectangle(0, 60, 100, 10),
                            Rectangle(10, 0, 10, 100), Rectangle(60, 0, 10, 100)};
    EXPECT_EQ(MeetingsOf(hash), 16u);
    EXPECT_EQ(CrossingsOf(hash), 16u);
    // A hole inside, and a square apart: the corners that edges of a contour share do not count.
    const Contour apart[] = {Rectangle(0, 0, 100, 100), Rectangle(20, 20, 10, 10),
                             Rectangle(200, 0, 50, 50)};
    EXPECT_EQ(MeetingsOf(apart), 0u);
    // Squares side by side, sharing an edge, and another on a corner of theirs.
    const Contour touching[] = {Rectangle(0, 0, 10, 10), Rectangle(10, 0, 10, 10),
                                Rectangle(20, 10, 10, 10)};
    EXPECT_EQ(MeetingsOf(std::span(touching).first(2)), 7u);
    EXPECT_EQ(MeetingsOf(touching), 7u + 4u);
    // Where they only touch, the fill meets them at points that are there: none is a crossing,
    // which would add a point.
    EXPECT_EQ(CrossingsOf(touching), 0u);
}

TEST(FillWork, CountsAContourThatComesBackToItsPoints) {
    // A ring that walks to its hole along a bridge and back: four edges meet at each end of the
    // bridge, which lies on itself and so counts at both ends once.
    const Contour ring[] = {
        {{-2, -2}, {2, -2}, {2, 2}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}, {1, 1}, {2, 2}, {-2, 2}}};
    EXPECT_EQ(MeetingsOf(ring), 4u + 4u - 1u);
    // A square walked twice meets itself along every edge and at every corner.
    Contour twice = Rectangle(0, 0, 1, 1);
    twice.insert(twice.end(), twice.begin(), twice.end());
    EXPECT_GE(MeetingsOf({&twice, 1}), 8u);
    // A corner repeated in place makes no edge, and meets nothing.
    const Contour repeated[] = {{{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}};
    EXPECT_EQ(MeetingsOf(repeated), 0u);
}

TEST(FillWork, WeighsGroupsApartOnTheirOwn) {
    // Apart, each square is a fill of its own; framed, the tessellator joins every one of them to
    // the loop of all before it.
    constexpr int kSquares = 2000;
    const FillWork apart = MeasureFillWork(Of(RowOfSquares(kSquares, false)), kOutlineFillLimits);
    EXPECT_EQ(apart.points, 4u);
    EXPECT_LT(apart.sweepSteps, 20u * kSquares);
    EXPECT_EQ(apart.relabels, 0u);
    const FillWork framed = MeasureFillWork(Of(RowOfSquares(kSquares, true)), kOutlineFillLimits);
    EXPECT_EQ(framed.points, 4u * kSquares + 4);
    EXPECT_EQ(framed.relabels, uint64_t{kSquares} * framed.points);
}

/// The signed areas of the triangles, counter-clockwise counting as more.
std::vector<double> AreasOf(const PlaneContours& contours, const Tessellator& tessellator) {
    const auto point = [&](uint32_t index) {
        return index < contours.points.size()
                   ? contours.points[index]
                   : tessellator.Crossings()[index - contours.points.size()].at;
    };
    std::vector<double> areas;
    for (const auto& [a, b, c] : tessellator.Triangles()) {
        const PlanePoint p = point(a), q = point(b), r = point(c);
        areas.push_back((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x));
    }
    return areas;
}

TEST(Tessellator, FillsGroupsApartAsOneFillWould) {
    // A square with a hole, two bars that cross, and a square apart from both.
    const std::vector<Contour> shapes{Rectangle(0, 0, 10, 10), Rectangle(2, 2, 2, 2),
                                      Rectangle(20, 4, 10, 2), Rectangle(24, 0, 2, 10),
                                      Rectangle(40, 0, 1, 1)};
    // The even-odd rule leaves the hole and the bars' crossing open; counting any winding, the
    // hole, which runs the way of its square, is filled, and so is the crossing.
    const double odd = 2 * (100 - 4 + 20 + 20 - 2 * 4 + 1);
    const double nonZero = 2 * (100 + 20 + 20 - 4 + 1);
    for (const auto& [rule, area] :
         {std::pair{WindingRule::Odd, odd}, std::pair{WindingRule::NonZero, nonZero}}) {
        for (const bool separate : {false, true}) {
            Tessellator tessellator(rule, separate);
            for (const bool backward : {false, true}) {
                std::vector<Contour> contours = shapes;
                if (backward) std::ranges::transform(contours, contours.begin(), Reversed);
                const PlaneContours plane = Of(contours);
                ASSERT_TRUE(tessellator.Fill(plane));
                EXPECT_EQ(tessellator.Crossings().size(), 4u);
                // All wound as the contours run, none over another.
                std::vector<double> areas = AreasOf(plane, tessellator);
                if (backward) std::ranges::transform(areas, areas.begin(), std::negate());
                EXPECT_THAT(areas, ::testing::Each(::testing::Gt(0)));
                // The tessellator places crossings in single precision.
                EXPECT_NEAR(std::accumulate(areas.begin(), areas.end(), 0.0), area, 1e-4);
            }
        }
    }
}

TEST(Tessellator, FillsARowOfContoursInTimeThatGrowsWithIt) {
    // Filled together, the tessellator would join each square to the loop of all before it: forty
    // thousand take it a minute.
    const PlaneContours row = Of(RowOfSquares(40'000, false));
    Tessellator tessellator(WindingRule::Odd, false);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(tessellator.Fill(row));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(tessellator.Triangles().size(), 2u * 40'000);
}

}  // namespace
}  // namespace voxtrel
