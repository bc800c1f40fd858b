// Filling outlines that lie partly or wholly beside the layer.

#include "standalone/layers/OutlineFill.h"

#include <gtest/gtest.h>

namespace voxtrel::standalone {
namespace {

constexpr hostapi::Size kLayer{64, 32};
constexpr hostapi::Vector2 kFullSize{1, 1};
constexpr double kFar = 1e6;

Outline Box(double left, double top, double right, double bottom) {
    return {{{{left, top}}, {{right, top}}, {{right, bottom}}, {{left, bottom}}}};
}

/// What a box with whole-pixel sides covers: 1 inside, 0 outside.
std::vector<float> Covered(int left, int top, int right, int bottom, bool inside = true) {
    std::vector<float> coverage(kLayer.width * kLayer.height, inside ? 0.0f : 1.0f);
    for (int y = std::max(top, 0); y < std::min(bottom, kLayer.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, kLayer.width); ++x) {
            coverage[y * kLayer.width + x] = inside ? 1.0f : 0.0f;
        }
    }
    return coverage;
}

TEST(OutlineFill, CoversWhatReachesInFromBesideTheLayer) {
    struct Case {
        const char* name;
        std::vector<Outline> outlines;
        FillRule rule;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"from far left", {Box(-kFar, 4, 20, 12)}, FillRule::NonZero, Covered(0, 4, 20, 12)},
        {"to far right", {Box(40, 8, kFar, 30)}, FillRule::NonZero, Covered(40, 8, 64, 30)},
        {"from far above", {Box(10, -kFar, 30, 16)}, FillRule::EvenOdd, Covered(10, 0, 30, 16)},
        {"round the layer, with a hole",
         {Box(-kFar, -kFar, kFar, kFar), Box(8, 8, 24, 16)},
         FillRule::EvenOdd,
         Covered(8, 8, 24, 16, false)},
        // Winding 2 round the layer, 1 in the hole, which does not make one under this rule.
        {"twice round the layer",
         {Box(-kFar, -kFar, kFar, kFar),
          Box(-kFar, -kFar, kFar, kFar),
          {{{{8, 8}}, {{8, 16}}, {{24, 16}}, {{24, 8}}}}},
         FillRule::NonZero,
         Covered(0, 0, 64, 32)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FillOutlines(c.outlines, c.rule, kFullSize, kLayer), c.expected) << c.name;
    }
}

TEST(OutlineFill, WhatLiesWhollyBesideTheLayerChangesNoPixel) {
    // A ring with curved sides that crosses the layer's left edge and its bottom.
    const auto ring = [](double bulge) {
        Outline outline = {{{{-30, 5}}, {{50, 5}, {}, {10, 0}}, {{50, 40}, {10, 0}}, {{-30, 40}}}};
        outline.vertices[3].tangentOut = {-bulge, 0};
        outline.vertices[0].tangentIn = {-bulge, 0};
        return outline;
    };
    const std::vector<Outline> alone{ring(5), Box(10, 10, 20, 20)};
    const auto beside = [&](double bulge) {
        std::vector<Outline> outlines{ring(bulge), Box(10, 10, 20, 20)};
        for (const Outline& far :
             {Box(-50, 0, -10, 30), Box(70, -5, 90, 40), Box(0, -20, 60, -1), Box(0, 33, 60, 50)}) {
            outlines.push_back(far);
        }
        // A curved outline far left, whose control points reach above and below the layer.
        outlines.push_back({{{{-20, 2}, {}, {-5, -10}}, {{-20, 30}, {-5, 40}}, {{-40, 16}}}});
        return outlines;
    };
    for (const FillRule rule : {FillRule::NonZero, FillRule::EvenOdd}) {
        const std::vector<float> expected = FillOutlines(alone, rule, kFullSize, kLayer);
        EXPECT_GT(expected[20 * kLayer.width], 0.9f);
        // Left of the layer, the ring's side may bulge as it likes.
        for (const double bulge : {5.0, 25.0, 1e4}) {
            EXPECT_EQ(FillOutlines(beside(bulge), rule, kFullSize, kLayer), expected) << bulge;
        }
    }
}

TEST(OutlineFill, SlantedEdgesFillAsTheyWouldWhollyWithinTheLayer) {
    // A zigzag of long edges from far left above the layer to far right below it, each crossing
    // the layer in a few scanlines, with curves that reach into it from both sides.
    constexpr double kSpread = 900;
    Outline zigzag;
    for (int i = 0; i < 40; ++i) {
        const double spread = kSpread + 7 * i;
        zigzag.vertices.push_back({i % 2 == 0
                                       ? hostapi::Vector2{-spread, -3.0 - i % 5}
                                       : hostapi::Vector2{kLayer.width + spread, 35.0 + i % 3}});
    }
    zigzag.vertices[7].tangentOut = {-kSpread, 20};
    zigzag.vertices[12].tangentIn = {kSpread, -20};
    const std::vector<Outline> outlines{zigzag, Box(10, 10, 20, 20)};

    // The same outlines in a layer so wide that none of them lies beside it.
    constexpr double kShift = 2 * kSpread + 400;
    constexpr hostapi::Size kWide{kLayer.width + 2 * int(kShift), kLayer.height};
    std::vector<Outline> shifted = outlines;
    for (Outline& outline : shifted) {
        for (hostapi::PathVertex& vertex : outline.vertices) vertex.position.x += kShift;
    }
    for (const FillRule rule : {FillRule::NonZero, FillRule::EvenOdd}) {
        const std::vector<float> fill = FillOutlines(outlines, rule, kFullSize, kLayer);
        const std::vector<float> wide = FillOutlines(shifted, rule, kFullSize, kWide);
        float covered = 0;
        for (int y = 0; y < kLayer.height; ++y) {
            for (int x = 0; x < kLayer.width; ++x) {
                const float expected = wide[y * kWide.width + x + int(kShift)];
                ASSERT_NEAR(fill[y * kLayer.width + x], expected, 1e-4f) << x << "," << y;
                covered += expected;
            }
        }
        // Under either rule the zigzag leaves stripes, and the box a hole in one of them.
        EXPECT_GT(covered, 100);
        if (rule == FillRule::EvenOdd) {
            EXPECT_LT(covered, kLayer.width * kLayer.height - 100);
        }
    }
}

}  // namespace
}  // namespace voxtrel::standalone
