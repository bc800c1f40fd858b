#include "models/FaceTriangulation.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <numeric>

namespace voxtrel::test {
namespace {

using Triangle = std::array<uint32_t, 3>;

/// The corners of a face, then the points where it crosses itself.
std::vector<Float3> PointsOf(std::span<const Float3> corners, const FaceTriangulator& filled) {
    std::vector<Float3> points(corners.begin(), corners.end());
    for (const FaceCrossing& crossing : filled.Crossings()) {
        Float3 point;
        for (size_t k = 0; k < 4; ++k) point += points[crossing.points[k]] * crossing.weights[k];
        points.push_back(point);
    }
    return points;
}

/// Twice the area of each triangle along `normal`: negative for one that winds the other way.
std::vector<float> WoundAreas(std::span<const Float3> points, std::span<const Triangle> triangles,
                              Float3 normal) {
    std::vector<float> areas;
    for (const auto& [a, b, c] : triangles) {
        areas.push_back(Dot(Cross(points[b] - points[a], points[c] - points[a]), normal));
    }
    return areas;
}

/// How many of the triangles cover a point of the plane z = 0.
int CoverOf(std::span<const Float3> points, std::span<const Triangle> triangles, Float2 at) {
    const auto side = [at](Float3 from, Float3 to) {
        return (to.x - from.x) * (at.y - from.y) - (to.y - from.y) * (at.x - from.x);
    };
    int cover = 0;
    for (const auto& [a, b, c] : triangles) {
        const float ab = side(points[a], points[b]), bc = side(points[b], points[c]),
                    ca = side(points[c], points[a]);
        cover += (ab > 0 && bc > 0 && ca > 0) || (ab < 0 && bc < 0 && ca < 0);
    }
    return cover;
}

/// A square of side 4 about the origin with a hole of side 2, reached along a bridge from the
/// outer corner (2, 2) to the inner corner (1, 1), as some programs write a face with a hole.
const std::vector<Float3> kBridgedRing{{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {1, 1, 0}, {1, -1, 0},
                                       {-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {2, 2, 0}, {-2, 2, 0}};

TEST(FaceTriangulation, FillsWhatTheOutlineEncloses) {
    const struct {
        std::string name;
        std::vector<Float3> corners;
        float area;
        std::vector<std::pair<Float2, int>> covers;
    } cases[] = {
        // An L whose fan from its first corner would fold over the notch.
        {"ell",
         {{2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}},
         3,
         {{{1.6f, 1.3f}, 0}, {{0.3f, 1.6f}, 1}, {{1.6f, 0.3f}, 1}}},
        {"bridged ring",
         kBridgedRing,
         12,
         {{{0.1f, 0.2f}, 0}, {{1.6f, 0.3f}, 1}, {{-1.4f, 1.7f}, 1}}},
        // Two squares that meet at one corner, walked as one outline.
        {"squares touching at a corner",
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}, {1, 1, 0}, {0, 1, 0}},
         2,
         {{{0.3f, 0.6f}, 1}, {{1.3f, 1.6f}, 1}, {{1.6f, 0.3f}, 0}}},
        // A comb of thin teeth, as a cut-out lettering plate.
        {"comb",
         {{0, 0, 0},
          {5, 0, 0},
          {5, 3, 0},
          {4, 3, 0},
          {4, 1, 0},
          {3, 1, 0},
          {3, 3, 0},
          {2, 3, 0},
          {2, 1, 0},
          {1, 1, 0},
          {1, 3, 0},
          {0, 3, 0}},
         11,
         {{{1.4f, 2.2f}, 0},
          {{3.6f, 2.2f}, 0},
          {{0.3f, 2.2f}, 1},
          {{2.6f, 2.3f}, 1},
          {{4.3f, 2.4f}, 1}}},
    };
    FaceTriangulator triangulator;
    for (const auto& [name, corners, area, covers] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsFanFace(corners));
        triangulator.Triangulate(corners);
        const std::vector<Float3> points = PointsOf(corners, triangulator);
        const std::vector<float> areas = WoundAreas(points, triangulator.Triangles(), {0, 0, 1});
        // Each wound as the face is, and none over another: they add up to the area inside.
        EXPECT_THAT(areas, ::testing::Each(::testing::Ge(0)));
        EXPECT_FLOAT_EQ(std::accumulate(areas.begin(), areas.end(), 0.0f), 2 * area);
        for (const auto& [at, cover] : covers) {
            EXPECT_EQ(CoverOf(points, triangulator.Triangles(), at), cover) << at.x << ", " << at.y;
        }
    }
}

TEST(FaceTriangulation, KeepsTheFanOfAConvexFace) {
    std::vector<Float3> circle;
    for (int i = 0; i < 40; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * i / 40;
        // Tilted out of every plane of the axes, and far from the origin.
        circle.push_back(Float3(1000, 2000, 3000) + Float3(std::cos(angle), std::sin(angle),
                                                           std::cos(angle) + std::sin(angle)));
    }
    const std::vector<Float3> convex[] = {
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
        // Corners on a straight run, and a corner repeated.
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}},
        // Bent out of its plane, as many quads of scanned shapes.
        {{0, 0, 0}, {1, 0, 0.3f}, {1, 1, 0}, {0, 1, 0.3f}},
        circle,
        // No plane at all: on one line, or on one point.
        {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {1, 1, 1}},
        {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}},
    };
    FaceTriangulator triangulator;
    for (const std::vector<Float3>& corners : convex) {
        EXPECT_TRUE(IsFanFace(corners)) << corners.size();
        triangulator.Triangulate(corners);
        std::vector<Triangle> fan;
        for (uint32_t k = 1; k + 1 < corners.size(); ++k) fan.push_back({0, k, k + 1});
        EXPECT_THAT(triangulator.Triangles(), ::testing::ElementsAreArray(fan)) << corners.size();
    }
}

TEST(FaceTriangulation, SplitsAQuadFromTheCornerThatTurnsBack) {
    // The dart's corner 1 points inward; only the diagonal from it lies inside.
    const std::vector<Float3> dart{{4, 0, 0}, {1, 1, 0}, {0, 4, 0}, {0, 0, 0}};
    EXPECT_FALSE(IsFanFace(dart));
    FaceTriangulator triangulator;
    triangulator.Triangulate(dart);
    EXPECT_THAT(triangulator.Triangles(),
                ::testing::ElementsAre(Triangle{1, 2, 3}, Triangle{1, 3, 0}));
    // Pointing inward at corner 0 or 2, its fan is right.
    const std::vector<Float3> turned{dart[1], dart[2], dart[3], dart[0]};
    triangulator.Triangulate(turned);
    EXPECT_THAT(triangulator.Triangles(),
                ::testing::ElementsAre(Triangle{0, 1, 2}, Triangle{0, 2, 3}));
}

TEST(FaceTriangulation, CoversAFaceThatCrossesItself) {
    // A star drawn in one stroke turns one way only, but twice round.
    std::vector<Float3> star;
    for (int i = 0; i < 5; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * (2 * i) / 5;
        star.push_back({std::cos(angle), std::sin(angle), 0});
    }
    EXPECT_FALSE(IsFanFace(star));
    FaceTriangulator triangulator;
    triangulator.Triangulate(star);
    EXPECT_EQ(triangulator.Crossings().size(), 5u);
    const std::vector<Float3> points = PointsOf(star, triangulator);
    EXPECT_THAT(WoundAreas(points, triangulator.Triangles(), {0, 0, 1}),
                ::testing::Each(::testing::Ge(0)));
    // Its middle, which it encloses twice, once.
    EXPECT_EQ(CoverOf(points, triangulator.Triangles(), {0.05f, 0.03f}), 1);
    EXPECT_EQ(CoverOf(points, triangulator.Triangles(), {0.85f, 0.02f}), 1);
}

/// A star drawn in one stroke of `corners` corners on the unit circle, each `step` corners round
/// from the one before.
std::vector<Float3> Star(int corners, int step) {
    std::vector<Float3> star;
    for (int i = 0; i < corners; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * float(i * step % corners) / corners;
        star.push_back({std::cos(angle), std::sin(angle), 0});
    }
    return star;
}

/// A disc with a notch between every two corners, which lie on radii 1 and 0.6 in turn.
std::vector<Float3> NotchedDisc(int corners) {
    std::vector<Float3> disc;
    for (int i = 0; i < corners; ++i) {
        const double angle = 2 * std::numbers::pi * i / corners, radius = i % 2 ? 0.6 : 1;
        disc.push_back({float(radius * std::cos(angle)), float(radius * std::sin(angle)), 0});
    }
    return disc;
}

/// A gear of flat teeth 0.4 deep, four corners each.
std::vector<Float3> Gear(int teeth) {
    std::vector<Float3> gear;
    for (int i = 0; i < 4 * teeth; ++i) {
        const double angle = 2 * std::numbers::pi * i / (4 * teeth), radius = i % 4 < 2 ? 1 : 0.6;
        gear.push_back({float(radius * std::cos(angle)), float(radius * std::sin(angle)), 0});
    }
    return gear;
}

/// Twice the area that the outline encloses, counter-clockwise counting as more.
double EnclosedArea(std::span<const Float3> corners) {
    double area = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Float3 a = corners[i], b = corners[(i + 1) % corners.size()];
        area += double(a.x) * b.y - double(b.x) * a.y;
    }
    return area;
}

TEST(FaceTriangulation, FillsNotchesThatItsFanWouldCoverAtTheCostOfTheirFill) {
    // Their fans would cover their notches, and a few hundred times their area: each frame would
    // pay for that, where the fill costs what its sweep past the notches takes once.
    const struct {
        std::string name;
        std::vector<Float3> corners;
    } cases[] = {{"notched disc", NotchedDisc(4000)}, {"gear", Gear(2000)}};
    FaceTriangulator triangulator;
    for (const auto& [name, corners] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(triangulator.Weigh(corners).making, FaceMaking::Fill);
        triangulator.Triangulate(corners);
        EXPECT_EQ(triangulator.Triangles().size(), corners.size() - 2);
        const std::vector<float> areas = WoundAreas(corners, triangulator.Triangles(), {0, 0, 1});
        EXPECT_THAT(areas, ::testing::Each(::testing::Ge(0)));
        EXPECT_NEAR(std::accumulate(areas.begin(), areas.end(), 0.0), EnclosedArea(corners), 1e-4);
    }
}

TEST(FaceTriangulation, FillsAFaceThatWalksRoundSeveralTimesAsOneRound) {
    // A quad that a face lists 234 times over, a circle walked round twice, and a star walked
    // round three times: the fills of the first two cover each part once, and so does that of one
    // round of the star.
    const std::vector<Float3> quad{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    const auto walked = [](std::span<const Float3> round, int times) {
        std::vector<Float3> face;
        for (int i = 0; i < times; ++i) face.insert(face.end(), round.begin(), round.end());
        return face;
    };
    const std::vector<Float3> circle = Star(2000, 1), star = Star(7, 3);
    FaceTriangulator triangulator;
    triangulator.Triangulate(star);
    const size_t starTriangles = triangulator.Triangles().size();
    const struct {
        std::vector<Float3> corners;
        size_t triangles;
        std::vector<std::pair<Float2, int>> covers;
    } cases[] = {
        {walked(quad, 234), 2, {{{0.5f, 1.5f}, 1}, {{1.5f, 0.5f}, 1}}},
        {walked(circle, 2), circle.size() - 2, {{{0.1f, 0.2f}, 1}, {{-0.7f, 0.3f}, 1}}},
        {walked(star, 3),
         starTriangles,
         {{{0.01f, 0.02f}, 1}, {{0.8f, 0.02f}, 1}, {{0.8f, 0.1f}, 0}}},
    };
    for (const auto& [corners, triangles, covers] : cases) {
        SCOPED_TRACE(corners.size());
        EXPECT_NE(triangulator.Weigh(corners).making, FaceMaking::FanPastTime);
        triangulator.Triangulate(corners);
        EXPECT_EQ(triangulator.Triangles().size(), triangles);
        EXPECT_GE(triangulator.Weigh(corners).mostTriangles, triangles);
        // The crossings follow every corner of the face.
        const std::vector<Float3> points = PointsOf(corners, triangulator);
        for (const auto& [at, cover] : covers) {
            EXPECT_EQ(CoverOf(points, triangulator.Triangles(), at), cover) << at.x << ", " << at.y;
        }
    }
}

TEST(FaceTriangulation, LeavesAFaceThatTheFillCannotAffordAsItsFan) {
    // The star crosses itself 32,130 times, and would take 64,258 triangles; the scribble two
    // million times. The disc of 100,000 notches would keep the tessellator for a quarter of an
    // hour, sweeping past its notches.
    std::vector<Float3> scribble = Star(2001, 1000);
    const struct {
        std::vector<Float3> corners;
        FaceMaking making;
    } cases[] = {{Star(255, 127), FaceMaking::FanPastCrossings},
                 {scribble, FaceMaking::FanPastCrossings},
                 {NotchedDisc(100'000), FaceMaking::FanPastTime}};
    FaceTriangulator triangulator;
    for (const auto& [corners, making] : cases) {
        SCOPED_TRACE(corners.size());
        EXPECT_FALSE(IsFanFace(corners));
        const FaceWeight weight = triangulator.Weigh(corners);
        EXPECT_EQ(weight.making, making);
        const size_t fan = corners.size() - 2;
        EXPECT_EQ(weight.mostTriangles, fan);
        triangulator.Triangulate(corners, weight);
        ASSERT_EQ(triangulator.Triangles().size(), fan);
        EXPECT_EQ(triangulator.Triangles()[5], (Triangle{0, 6, 7}));
        EXPECT_TRUE(triangulator.Crossings().empty());
    }
}

TEST(FaceTriangulation, WeighsAFaceThatItFillsWithItsCrossings) {
    const std::vector<Float3> ell{{2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}};
    const std::vector<Float3> faces[] = {ell, kBridgedRing, Star(5, 2), Star(7, 3), Star(40, 3)};
    FaceTriangulator triangulator;
    for (const std::vector<Float3>& corners : faces) {
        const FaceWeight weight = triangulator.Weigh(corners);
        EXPECT_EQ(weight.making, FaceMaking::Fill) << corners.size();
        triangulator.Triangulate(corners);
        EXPECT_GE(weight.mostTriangles, triangulator.Triangles().size()) << corners.size();
        // What is not a fan is filled, and the stars with more triangles than their fans.
        EXPECT_GE(triangulator.Triangles().size(), corners.size() - 2) << corners.size();
    }
    triangulator.Triangulate(Star(7, 3));
    EXPECT_EQ(triangulator.Crossings().size(), 14u);
}

TEST(FaceTriangulation, FillsAFaceThatIsNotFlatInThePlaneThatFitsIt) {
    // The bridged ring, bent along y and turned to face along x.
    std::vector<Float3> bent;
    for (const Float3 corner : kBridgedRing)
        bent.push_back({0.1f * corner.y * corner.y, corner.y, corner.x});
    EXPECT_FALSE(IsFanFace(bent));
    FaceTriangulator triangulator;
    triangulator.Triangulate(bent);
    const std::vector<Float3> points = PointsOf(bent, triangulator);
    EXPECT_THAT(WoundAreas(points, triangulator.Triangles(), {-1, 0, 0}),
                ::testing::Each(::testing::Ge(0)));
    std::vector<Float3> flat;
    for (const Float3 point : points) flat.push_back({point.z, point.y, 0});
    EXPECT_EQ(CoverOf(flat, triangulator.Triangles(), {0, 0}), 0);
    EXPECT_EQ(CoverOf(flat, triangulator.Triangles(), {1.5f, 0}), 1);
}

}  // namespace
}  // namespace voxtrel::test
