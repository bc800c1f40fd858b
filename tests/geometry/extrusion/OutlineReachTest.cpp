#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/ModelBudget.h"
#include "geometry/extrusion/ContourRecord.h"
#include "geometry/extrusion/ExtrusionBuilder.h"
#include "geometry/extrusion/OutlineContour.h"

namespace voxtrel {
namespace {

using Contour = std::vector<OutlinePoint>;

/// The letter c of Computer Modern Roman 12, as a dvips page sets it at 12 points. The PDF reader
/// ends every contour on a copy of its first point, handles and all.
const Contour kLetterC = {
    {{132.731415f, -708.564819f}, {-0.280197144f, -0.467041016f}, {-0.151779175f, 0}},
    {{132.147659f, -708.074463f}, {0, -0.490356445f}, {0, 0.291870117f}},
    {{132.626343f, -707.584106f}, {-0.280212402f, 0}, {0.280197144f, 0}},
    {{133.14003f, -708.097839f}, {0, 0.350280762f}, {0, -0.805541992f}},
    {{131.330414f, -709.475464f}, {0.969024658f, 0}, {-1.40100098f, 0}},
    {{128.820297f, -706.720215f}, {0, -1.50604248f}, {0, 1.52947998f}},
    {{131.318741f, -704.023254f}, {-1.35429382f, 0}, {1.5761261f, 0}},
    {{133.25679f, -705.564392f}, {0, 0.105102539f}, {0, -0.105041504f}},
    {{133.14003f, -705.669434f}, {0.0350341797f, 0}, {-0.116744995f, 0}},
    {{132.976578f, -705.494324f}, {0.0350341797f, -0.140075684f}, {-0.256835938f, 0.852294922f}},
    {{131.423813f, -704.28009f}, {0.642120361f, 0}, {-0.723846436f, 0}},
    {{129.730942f, -706.731873f}, {0, 1.80963135f}, {0, -1.98474121f}},
    {{131.342087f, -709.20697f}, {-0.595428467f, 0}, {0.455322266f, 0}},
    {{132.731415f, -708.564819f}, {-0.280197144f, -0.467041016f}, {-0.151779175f, 0}},
};

TEST(Flattening, AFirstPointRepeatedAtTheEndAddsNoLoop) {
    const Contour once(kLetterC.begin(), kLetterC.end() - 1);
    for (const int resolution : {-1, 0, 2, 4}) {
        for (const float spikeFilter : {0.0f, 0.5f}) {
            const std::vector<Float2> flat = FlattenContour(kLetterC, resolution, spikeFilter);
            EXPECT_EQ(flat.size(), FlattenContour(once, resolution, spikeFilter).size());
            EXPECT_TRUE(flat == FlattenContour(once, resolution, spikeFilter))
                << resolution << " " << spikeFilter;
        }
    }
    // A single point whose curve returns to it draws a loop of its own.
    const Contour drop = {{{0, 0}, {-40, 40}, {40, 40}}};
    EXPECT_EQ(FlattenContour(drop, 2, 0.5f).size(), 10u);
}

ContourRecord Record(std::initializer_list<Float3> points) {
    ContourRecord record{.points = points};
    ComputeContourNormals(record);
    return record;
}

TEST(Offsetting, MovesCornersWithTheirEdgesAndCutsThoseThatReachFar) {
    // A right angle is mitred in full, and a repeated corner splits between its two edges.
    const ContourRecord squares[] = {
        Record({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}),
        Record({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}),
    };
    for (const ContourRecord& moved : OffsetContours(squares, {1, 1})) {
        for (const Float3 point : moved.points) {
            const float outside = std::max(std::abs(point.x - 5), std::abs(point.y - 5));
            EXPECT_NEAR(outside, 6, 1e-5) << point.x << " " << point.y;
        }
        EXPECT_EQ(moved.points[0], (Float3{-1, -1, 0}));
    }

    // A needle whose tip turns back by all but half a degree would reach 250 offsets out. Growing,
    // its tip is cut between the ends of its moved edges; shrinking, where those edges overlap,
    // it moves no farther than two offsets.
    const ContourRecord needle[] = {Record({{0, 0, 0}, {100, 0.4f, 0}, {0, 0.8f, 0}})};
    const Float3 tip = needle[0].points[1];
    const ContourRecord grown = OffsetContours(needle, {2, 2})[0];
    ASSERT_EQ(grown.points.size(), 4u);
    for (const size_t cut : {1, 2}) {
        EXPECT_NEAR(Length(grown.points[cut] - tip), 2, 1e-3) << cut;
        EXPECT_EQ(grown.edgeNormals[cut == 1 ? 0 : 2], needle[0].edgeNormals[cut - 1]) << cut;
    }
    EXPECT_NEAR(grown.edgeNormals[1].x, 1, 1e-3);
    const ContourRecord shrunk = OffsetContours(needle, {-2, -2})[0];
    ASSERT_EQ(shrunk.points.size(), 3u);
    EXPECT_NEAR(Length(shrunk.points[1] - tip), 4, 1e-3);
    EXPECT_NEAR(shrunk.points[1].y, 0.4f, 1e-3);
}

/// How far the solid reaches beyond the box of the flattened outline, along either axis.
float ReachBeyondOutline(const Contour& contour, const ExtrusionSettings& settings) {
    ExtrusionBuilder builder;
    builder.AddContour(contour, false, settings.pathResolution, settings.spikeFilter);
    Float2 low{INFINITY, INFINITY}, high = -low;
    for (const Float2 point : builder.GetFineContours().at(0).points) {
        low = {std::min(low.x, point.x), std::min(low.y, -point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, -point.y)};
    }
    float reach = 0;
    for (const auto& copies : builder.BuildGeometry(settings, 1, GetModelMemoryBudget())) {
        for (const PartMesh& part : copies) {
            for (const SurfacePoint& vertex : part) {
                const Float3 p = vertex.position;
                reach = std::max({reach, low.x - p.x, p.x - high.x, low.y - p.y, p.y - high.y});
            }
        }
    }
    return reach;
}

TEST(Extrusion, StaysWithinTwiceItsOffsetsOfALetter) {
    // The bevel's width, the band's half width and the expansion, all times "Bevel Scale".
    const struct {
        ExtrusionSettings settings;
        float offset;
    } kCases[] = {
        {{}, 1.5f},
        {{.spikeFilter = 0}, 1.5f},
        {{.bevelScale = 10}, 5},
        {{.bevels = {BevelCopy{.expandEdges = 1}}}, 4.5f},
        {{.bevels = {BevelCopy{.bevelDepth = -1, .bevelCurve = 0, .bevelBackside = true}}}, 1.5f},
        {{.bevels = {BevelCopy{.bevelOutline = true, .outlineWidth = 1}}}, 3},
    };
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const float reach = ReachBeyondOutline(kLetterC, kCases[i].settings);
        EXPECT_GT(reach, kCases[i].offset) << i;
        EXPECT_LT(reach, kCases[i].offset * 2) << i;
    }
}

// A corner sharper than 60 degrees would reach more than two offsets out, and is cut: no point of
// a bevel or of the walls below it lies farther out, whatever the wedge's angle or direction. Nor
// does one inside a notch, whose moved edges overlap.
TEST(Extrusion, CutsTheCornersOfAWedgeThatWouldReachFar) {
    const ExtrusionSettings settings;  // A bevel 1.5 wide.
    for (const float degrees : {10.0f, 30.0f, 59.0f, 90.0f}) {
        const float halfTan = std::tan(degrees * 0.5f * kDegreesToRadians);
        for (const bool clockwise : {false, true}) {
            Contour wedge = {{{0, 0}, {}, {}},
                             {{100, -100 * halfTan}, {}, {}},
                             {{100, 100 * halfTan}, {}, {}},
                             {{0, 0}, {}, {}}};
            if (clockwise) std::ranges::reverse(wedge);
            const float reach = ReachBeyondOutline(wedge, settings);
            EXPECT_LE(reach, 2 * 1.5f + 1e-3) << degrees << " " << clockwise;
            EXPECT_GT(reach, 1.5f - 1e-3) << degrees << " " << clockwise;
        }
    }
    // A notch two deep and half a unit across, whose moved edges would meet 12 offsets up.
    const Contour notched = {{{0, 0}, {}, {}},    {{0, -60}, {}, {}},      {{49.75f, -60}, {}, {}},
                             {{50, -58}, {}, {}}, {{50.25f, -60}, {}, {}}, {{100, -60}, {}, {}},
                             {{100, 0}, {}, {}},  {{0, 0}, {}, {}}};
    const float reach = ReachBeyondOutline(notched, {.spikeFilter = 0});
    EXPECT_LE(reach, 2 * 1.5f + 1e-3);
    EXPECT_GT(reach, 1.5f - 1e-3);
}

}  // namespace
}  // namespace voxtrel
