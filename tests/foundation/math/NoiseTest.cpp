/*
 * Checks the noise against a known value, its zeros and period, and extreme input.
 */
#include "foundation/math/Noise.h"

#include <gtest/gtest.h>

#include <limits>

namespace voxtrel {
namespace {

TEST(Noise, MatchesThePublishedValue) {
    EXPECT_NEAR(PerlinNoise3D({3.14f, 42.0f, 7.0f}), 0.13691996f, 1e-5f);
}

TEST(Noise, VanishesOnTheLatticeAndRepeats) {
    // These coordinates and their shifts are exact in floats, so equality can be strict.
    for (const Float3 p : {Float3(0.25f, 1.5f, 7.75f), Float3(-3.125f, 255.5f, -0.375f)}) {
        EXPECT_NE(PerlinNoise3D(p), 0.0f);
        EXPECT_EQ(PerlinNoise3D(p), PerlinNoise3D(p + Float3(256, -256, 512)));
        EXPECT_EQ(PerlinNoise2D({p.x, p.y}), PerlinNoise3D({p.x, p.y, 0}));
        EXPECT_EQ(PerlinNoise3D({std::floor(p.x), std::floor(p.y), std::floor(p.z)}), 0.0f);
    }
}

TEST(Noise, TakesAnyCoordinate) {
    using Limits = std::numeric_limits<float>;
    for (const float x :
         {-1e30f, Limits::max(), Limits::infinity(), Limits::quiet_NaN(), -1e-30f}) {
        // A NaN result would fail this comparison too, so even infinite input must give a bounded
        // number.
        EXPECT_LE(std::abs(PerlinNoise3D({x, 0.5f, 0.5f})), 1.1f);
    }
}

}  // namespace
}  // namespace voxtrel
