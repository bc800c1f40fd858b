#include <gtest/gtest.h>

#include <random>

#include "geometry/ModelBudget.h"
#include "geometry/extrusion/ExtrudedModel.h"
#include "geometry/extrusion/FillWork.h"
#include "geometry/extrusion/OutlineContour.h"
#include "geometry/extrusion/TouchingBoxes.h"

namespace voxtrel {
namespace {

/// The groups as a comparison of every pair of boxes and a depth-first walk over the neighbours
/// from the lowest up make them.
std::vector<std::vector<size_t>> GroupEveryPair(std::span<const Box> boxes) {
    std::vector<std::vector<size_t>> neighbours(boxes.size()), groups;
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = 0; j < boxes.size(); ++j) {
            if (i != j && boxes[i].Touches(boxes[j])) neighbours[i].push_back(j);
        }
    }
    std::vector<bool> taken(boxes.size());
    const auto visit = [&](auto& self, size_t index, std::vector<size_t>& group) -> void {
        if (taken[index]) return;
        taken[index] = true;
        group.push_back(index);
        for (const size_t next : neighbours[index]) self(self, next, group);
    };
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!taken[i]) visit(visit, i, groups.emplace_back());
    }
    return groups;
}

TEST(TouchingBoxes, GroupInTheOrderOfAWalkOverEveryPair) {
    EXPECT_TRUE(GroupTouchingBoxes({}).empty());
    // Boxes that only share a corner touch; a chain of them is one group.
    const Box chain[] = {{{0, 0}, {1, 1}}, {{5, 5}, {6, 6}}, {{1, 1}, {2, 2}}, {{2, 2}, {3, 3}}};
    EXPECT_EQ(GroupTouchingBoxes(chain), (std::vector<std::vector<size_t>>{{0, 2, 3}, {1}}));

    // From sparse boxes to heaps of overlapping ones, where the walk's order matters most.
    std::mt19937 random(7);
    for (const float largest : {2.0f, 10.0f, 40.0f, 200.0f}) {
        std::uniform_real_distribution<float> place(0, 300), size(0, largest);
        std::vector<Box> boxes;
        for (int i = 0; i < 600; ++i) {
            const Float2 corner{place(random), place(random)};
            boxes.push_back({corner, corner + Float2{size(random), size(random)}});
        }
        EXPECT_EQ(GroupTouchingBoxes(boxes), GroupEveryPair(boxes)) << largest;
    }
}

using Contour = std::vector<OutlinePoint>;

Contour Rectangle(float x, float y, float width, float height) {
    return {{{x, y}}, {{x + width, y}}, {{x + width, y + height}}, {{x, y + height}}};
}

/// Rectangles strewn over one another, as a page of them drawn in a PDF.
std::vector<Contour> OverlappingRectangles(int count) {
    std::mt19937 random(1);
    std::uniform_real_distribution<float> place(100, 300), size(20, 200);
    std::vector<Contour> contours;
    for (int i = 0; i < count; ++i) {
        contours.push_back(Rectangle(place(random), place(random), size(random), size(random)));
    }
    return contours;
}

std::vector<ContourRecord> Records(std::span<const Contour> contours) {
    std::vector<ContourRecord> records;
    for (const Contour& contour : contours) {
        OutlineContour polygon;
        for (const OutlinePoint& point : contour) polygon.points.push_back(point.anchor);
        records.push_back(BuildContourRecord(polygon));
    }
    return records;
}

TEST(FillWork, CountsWhereContoursCrossOrTouch) {
    // Two bars across two others: each pair crosses four times.
    const Contour hash[] = {Rectangle(0, 10, 100, 10), Rectangle(0, 60, 100, 10),
                            Rectangle(10, 0, 10, 100), Rectangle(60, 0, 10, 100)};
    EXPECT_EQ(MeasureFillWork(Records(hash)).crossings, 16u);
    // A hole inside, and a square apart: the corners that edges of a contour share do not count.
    const Contour apart[] = {Rectangle(0, 0, 100, 100), Rectangle(20, 20, 10, 10),
                             Rectangle(200, 0, 50, 50)};
    EXPECT_EQ(MeasureFillWork(Records(apart)).crossings, 0u);
    // Squares side by side, sharing an edge, and another on a corner of theirs.
    const Contour touching[] = {Rectangle(0, 0, 10, 10), Rectangle(10, 0, 10, 10),
                                Rectangle(20, 10, 10, 10)};
    EXPECT_EQ(MeasureFillWork(Records(std::span(touching).first(2))).crossings, 7u);
    EXPECT_EQ(MeasureFillWork(Records(touching)).crossings, 7u + 4u);
}

TEST(Flattening, RemovesSpikesOneAfterAnotherWithoutRescanning) {
    // A comb of teeth too narrow to keep: each removal leaves the next tooth to go.
    Contour comb;
    for (int tooth = 0; tooth < 500'000; ++tooth) {
        comb.push_back({{float(tooth), 0}});
        comb.push_back({{tooth + 0.05f, 100}});
    }
    const std::vector<Float2> kept = FlattenContour(comb, -1, 0.5f);
    EXPECT_LT(kept.size(), 1000u);
}

TEST(ExtrudedModel, RefusesOutlinesTooIntricateToFill) {
    std::vector<Contour> stripes;
    for (int i = 0; i < 8000; ++i) stripes.push_back(Rectangle(0, 2.0f * i, 1000, 1));
    std::vector<Contour> squares;
    for (int i = 0; i < 260'000; ++i) squares.push_back(Rectangle(i % 512, i / 512, 1, 1));
    const struct {
        std::vector<Contour> contours;
        ExtrusionSettings settings;
        const char* reason;
    } kCases[] = {
        {OverlappingRectangles(2000),
         {},
         "its contours cross or touch more than 100000 times in one object"},
        {stripes, {.separateObjects = false}, "its contours lie too densely side by side to fill"},
        {squares, {}, "it has more than 1000000 points in one object"},
    };
    for (const auto& [contours, settings, reason] : kCases) {
        try {
            BuildExtrudedModel({contours, 1, true}, settings, {});
            ADD_FAILURE() << reason;
        } catch (const ModelTooLargeError& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
        }
    }
    // Two hundred overlapping rectangles still fill, and so do the stripes one by one.
    const ExtrusionSettings byBoxes{.separationMode = SeparationMode::ByBoundingBox};
    EXPECT_EQ(BuildExtrudedModel({OverlappingRectangles(200), 1, true}, byBoxes, {}).meshes.size(),
              1u);
    const ModelData apart = BuildExtrudedModel({stripes, 1, true}, {}, {});
    EXPECT_EQ(apart.meshes.size(), stripes.size());
}

}  // namespace
}  // namespace voxtrel
