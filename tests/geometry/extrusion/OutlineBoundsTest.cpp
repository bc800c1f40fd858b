#include <gtest/gtest.h>

#include <random>

#include "geometry/ModelBudget.h"
#include "geometry/extrusion/ExtrudedModel.h"
#include "geometry/extrusion/OutlineContour.h"

namespace voxtrel {
namespace {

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
    // Stripes whose bevels stay apart fill in one object as fast as in objects of their own.
    std::vector<Contour> spaced;
    for (int i = 0; i < 8000; ++i) spaced.push_back(Rectangle(0, 10.0f * i, 1000, 1));
    const ModelData together =
        BuildExtrudedModel({spaced, 1, true}, {.separateObjects = false}, {});
    EXPECT_EQ(together.meshes.size(), 1u);
}

}  // namespace
}  // namespace voxtrel
