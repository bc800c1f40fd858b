/*
 * Checks the tools that work on plain arrays of vertices and triangles: texture projection,
 * normals, edge repair, welding, subdivision and tangents, along with the point tree. Most tests
 * build a Soup, hand its two arrays to a tool that changes them in place, and compare single
 * vertices or triangles. Expected indices therefore depend on the order in which Soup adds its
 * corners and on where a tool appends its own. Cube serves the tests that need a closed surface
 * with hard edges.
 */
#include "geometry/ModelTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "MeshChecks.h"
#include "geometry/ModelData.h"
#include "geometry/PointTree.h"

namespace voxtrel::test {
namespace {

using namespace ModelTools;

// The box given to the normal and edge tools. The cube fills it exactly, while some soups reach
// outside it, such as the one with a corner at (0, 0, 3).
constexpr Float3 kLow(-1);
constexpr Float3 kHigh(1);

/// Triangles with vertices of their own, flat normals, and x and y as texture coordinates.
struct Soup {
    VertexArray vertices;
    TriangleList triangles;

    // Corners are not shared even where they coincide, so the tools have to find neighbours by
    // position. Returning the soup lets calls be chained.
    Soup& Add(Float3 a, Float3 b, Float3 c) {
        const auto first = static_cast<int32_t>(vertices.size());
        const Float3 normal = Normalized(Cross(b - a, c - a));
        for (Float3 p : {a, b, c}) vertices.push_back({p, {p.x, p.y}, normal});
        triangles.push_back({first, first + 1, first + 2});
        return *this;
    }

    // Both triangles run along the diagonal from `corner` to corner + u + v, so vertices 0 and 3
    // coincide, and so do 2 and 4.
    Soup& AddQuad(Float3 corner, Float3 u, Float3 v) {
        return Add(corner, corner + u, corner + u + v).Add(corner, corner + u + v, corner + v);
    }
};

/// The faces come in the order +X, -X, +Y, -Y, +Z, -Z.
Soup Cube() {
    Soup cube;
    for (int axis = 0; axis < 3; ++axis) {
        Float3 u, v;
        // u cross v points along +axis. Negating both keeps that direction and swapping them
        // reverses it, so both faces look outward.
        u[(axis + 1) % 3] = v[(axis + 2) % 3] = 2;
        cube.AddQuad(kHigh, -u, -v).AddQuad(kLow, v, u);
    }
    return cube;
}

TEST(Projection, MapsACornerAsEachModePrescribes) {
    constexpr Float3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);
    const struct {
        int32_t mode;
        // The face has the corners position, position + u and position + v, so it looks along
        // Cross(u, v). With kZ and kX - kY that is (1, 1, 0), a tie between two axes.
        Float3 position, u, v;
        Float2 expected;
    } cases[] = {
        {0, {0.5f, 0.25f, 0}, kX, kY, {0.5f, 0.25f}},
        {13, {0.5f, 0.25f, 0}, kX, kY, {0.5f, 0.25f}},
        {1, {1, 0, 0}, kY, kZ, {-0.75f, 0.5f}},
        {1, {0, -1, 1}, kX, kY, {-0.5f, 0.25f}},
        {2, {1, 0.25f, -0.25f}, kY, kZ, {0.25f, 0.75f}},
        {3, {1, 0.25f, -0.25f}, kY, kZ, {0.125f, 0.375f}},
        {2, {1, 0.25f, -0.25f}, kZ, kX - kY, {0.25f, 0.75f}},  // Between +X and +Y.
        {2, {-1, 0.25f, -0.25f}, kZ, kY, {0.25f, 0.75f}},
        {9, {-1, 0.25f, -0.25f}, kZ, kY, {0.75f, 0.75f}},
        {9, {0.5f, -0.5f, -0.25f}, kX, kZ, {0.75f, 0.75f}},
        {8, {0.5f, 0.25f, 0.5f}, kX, kY, {0.25f, 0.375f}},
        {4, {-1, -1, 0}, kX, kY, {0.01f, 0.01f}},
        {5, {0, -1, 0}, kX, kY, {0.01f, 0.99f}},
        {6, {1, 0, -1}, kX, kY, {0.99f, 0.01f}},
        {7, {1, 1, 1}, kX, kY, {0, 0}},
        {10, {0.5f, 0.5f, 0}, kZ, kX, {-0.75f, 0.25f}},
        {11, {1, 0.25f, 0}, kY, kZ, {-0.75f, -0.25f}},
        {11, {0.5f, 0.5f, 0.25f}, kZ, kX, {0.75f, 0.75f}},
        {12, {0, 0.5f, 0.25f}, kZ, kX, {-0.5f, 0.25f}},
    };
    for (const auto& [mode, position, u, v, expected] : cases) {
        Soup soup;
        soup.Add(position, position + u, position + v);
        projectTexture(mode, soup.vertices, soup.triangles, {4, 4.5f, 4.5f}, {6, 5.5f, 5.5f});
        EXPECT_TRUE(Near(soup.vertices[0].uv, expected)) << "mode " << mode;
    }
}

TEST(Projection, SphereKeepsSeamAndPoleTrianglesWhole) {
    Soup soup;
    soup.Add({0, 1, 0}, {0.1f, 0, -1}, {-0.1f, 0, -1});
    projectSphere(soup.vertices, soup.triangles);
    EXPECT_TRUE(Near(soup.vertices[0].uv, {0, 1}));
    // The two corners lie on either side of the seam, 2 * atan(0.1) or about 0.2 radians apart,
    // which is 0.032 of a full turn. Torn across the seam they would be nearly 1 apart.
    EXPECT_NEAR(soup.vertices[1].uv.x, soup.vertices[2].uv.x, 0.04f);
}

TEST(Projection, FlatModelsGetFiniteCoordinates) {
    for (int32_t mode = 1; mode <= 12; ++mode) {
        Soup soup;
        // The quad has no height and the added triangle no area, so a projection that divides by
        // either would give infinity or NaN.
        soup.AddQuad({-1, 0, -1}, {2, 0, 0}, {0, 0, 2}).Add({}, {}, {});
        projectTexture(mode, soup.vertices, soup.triangles, {-1, 0, -1}, {1, 0, 1});
        for (const ModelVertex& vertex : soup.vertices) {
            // The sum is finite only if both coordinates are, since infinities of opposite sign
            // add up to NaN.
            ASSERT_TRUE(std::isfinite(vertex.uv.x + vertex.uv.y)) << "mode " << mode;
        }
    }
}

TEST(Normals, SmoothOnlyBelowTheThreshold) {
    // Two faces at a right angle, of doubled areas 1 and 3.
    const std::pair<float, Float3> cases[] = {
        {0, {0, 0, 1}}, {35, {0, 0, 1}}, {90, {0, 0, 1}}, {91, {0, 3, 1}}, {180, {0, 3, 1}}};
    // The faces contribute (0, 0, 1) and (0, 3, 0), so smoothing weighs them by area and gives (0,
    // 3, 1). An angle equal to the threshold stays hard, which is why 90 differs from 91. Vertex 2
    // touches the first face alone and keeps its normal.
    for (const auto& [threshold, expected] : cases) {
        Soup soup;
        soup.Add({}, {1, 0, 0}, {0, 1, 0}).Add({}, {0, 0, 3}, {1, 0, 0});
        computeAutoNormals(soup.vertices, soup.triangles, kLow, kHigh, threshold);
        EXPECT_TRUE(Near(soup.vertices[0].normal, Normalized(expected))) << threshold;
        EXPECT_TRUE(Near(soup.vertices[2].normal, {0, 0, 1}));
    }
}

TEST(Normals, SharedVertexTakesItsLastFace) {
    Soup soup;
    soup.Add({}, {1, 0, 0}, {0, 1, 0}).Add({}, {0, 0, 1}, {1, 0, 0});
    // Both faces now use vertex 0, but at 35 degrees the right angle between them stays hard. One
    // vertex holds one normal, so the later face overwrites the earlier.
    soup.triangles[1][0] = 0;
    computeAutoNormals(soup.vertices, soup.triangles, kLow, kHigh, 35);
    EXPECT_TRUE(Near(soup.vertices[0].normal, {0, 1, 0}));
}

TEST(Normals, TinyTrianglesKeepTheirNormal) {
    Soup soup;
    // The cross product of these sides is only 1e-8 long and must not be taken for zero.
    soup.Add({}, {1e-4f, 0, 0}, {0, 1e-4f, 0});
    computeAutoNormals(soup.vertices, soup.triangles, kLow, kHigh, 120);
    EXPECT_TRUE(Near(soup.vertices[0].normal, {0, 0, 1}));
}

TEST(Normals, ConnectedDirectionsCountAFaceForEachCornerInTheCell) {
    Soup soup;
    soup.Add({}, {1e-5f, 0, 0}, {0, 1, 0}).Add({-0.0f, 0, 0}, {0, 0, 1}, {1, 0, 0});
    const auto directions = computeConnectedNormals(soup.vertices, soup.triangles, kLow, kHigh);
    // Two corners of the first face fall into the cell at the origin, so its normal (0, 0, 1)
    // counts twice, and that of the second once. Area plays no part here. Negative zero must land
    // in the same cell as zero.
    EXPECT_TRUE(Near(directions[0], Normalized(Float3(0, 1, 2))));
    EXPECT_EQ(directions[0], directions[3]);
}

TEST(Normals, GroupsPairCornersOfEqualPositionAndNormal) {
    Soup soup;
    soup.AddQuad({}, {1, 0, 0}, {0, 1, 0}).Add({}, {0, 0, 1}, {1, 0, 0});
    const NormalGroups groups = buildNormalGroups(soup.vertices, soup.triangles, kLow, kHigh);
    ASSERT_EQ(groups.size(), 2u);
    // Corners 1 and 8 share the position (1, 0, 0) but not the normal, so they form no group. A
    // corner without a partner, or an index past the nine vertices, gets an empty group.
    EXPECT_TRUE(std::ranges::equal(groups[0], std::array{0u, 3u}));
    EXPECT_TRUE(std::ranges::equal(groups[1], std::array{2u, 4u}));
    EXPECT_TRUE(std::ranges::equal(groups.Of(4), groups[1]));
    for (uint32_t alone : {1u, 5u, 99u}) EXPECT_TRUE(groups.Of(alone).empty()) << alone;
}

TEST(Edges, SplitsATJunction) {
    Soup soup;
    soup.AddQuad({}, {1, 0, 0}, {0, 1, 0});
    soup.AddQuad({1, 0, 0}, {1, 0, 0}, {0, 0.5f, 0}).AddQuad({1, 0.5f, 0}, {1, 0, 0}, {0, 0.5f, 0});
    // Gives the long edge texture coordinates that its neighbours lack. The new vertex halfway
    // must then read (1, 4.5), between (1, 0) and (1, 9), which proves that it was interpolated
    // and not copied from the touching quad.
    soup.vertices[2].uv = {1, 9};
    splitTJunctions(soup.vertices, soup.triangles);

    EXPECT_EQ(soup.triangles.size(), 6u + 1);
    ASSERT_EQ(soup.vertices.size(), 18u + 3);
    EXPECT_EQ(soup.vertices[19], (ModelVertex{{1, 0.5f, 0}, {1, 4.5f}, {0, 0, 1}}));
    // The first piece replaces the split triangle in its place and the other goes to the end. Both
    // use three new vertices appended after the 18 old ones.
    EXPECT_EQ(soup.triangles.front(), (Triangle{0, 18, 19}));
    EXPECT_EQ(soup.triangles.back(), (Triangle{0, 19, 20}));
}

TEST(Edges, SplittingEverySideOfATriangleKeepsItsArea) {
    const Float3 corners[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    Soup soup;
    soup.Add(corners[0], corners[1], corners[2]);
    for (int side = 0; side < 3; ++side) {
        soup.Add((corners[side] + corners[side + 1]) / 2, corners[side], {0.1f, 0.2f, -1});
    }
    splitTJunctions(soup.vertices, soup.triangles);

    float area = 0;
    // The triangles at 1 to 3 only supply the midpoints; 0 and the three appended ones are the
    // pieces. AreaVector is twice the area, so a triangle of 1/2 adds up to 1, and abs keeps a
    // flipped piece from cancelling an overlap.
    for (size_t piece : {0, 4, 5, 6})
        area += std::abs(AreaVector(soup.vertices, soup.triangles.at(piece)).z);
    EXPECT_EQ(area, 1);
}

TEST(Edges, CubeGainsBridgesAndCorners) {
    Soup cube = Cube();
    splitTJunctions(cube.vertices, cube.triangles);
    EXPECT_EQ(cube.triangles.size(), 12u);
    fillHardEdges(cube.vertices, cube.triangles, kLow, kHigh);
    // Two triangles bridge each of the 12 edges, and below one triangle closes each of the 8
    // corners.
    EXPECT_EQ(cube.triangles.size(), 12u + 24);
    fillCorners(cube.vertices, cube.triangles, kLow, kHigh);
    EXPECT_EQ(cube.triangles.size(), 12u + 24 + 8);

    // The bridges and corners have no area while the faces touch. Pushing each vertex out along
    // its normal opens them, and then their winding can be checked.
    for (ModelVertex& vertex : cube.vertices) vertex.position += vertex.normal;
    for (const Triangle& triangle : cube.triangles) {
        EXPECT_GT(Dot(AreaVector(cube.vertices, triangle), cube.vertices[triangle[0]].position), 0);
    }
}

TEST(PointTree, FindsEveryPointOnASegment) {
    std::mt19937 random(1);
    std::vector<Float3> points(500);
    // Steps of an eighth keep the products below exact in float, so comparing the cross product
    // with zero is reliable. There are 243 places for 500 points, so repeated points are covered
    // too.
    for (Float3& point : points) point = Float3(random() % 9, random() % 9, random() % 3) / 8;
    const PointTree tree(points);

    for (size_t i = 1; i < points.size(); ++i) {
        const Float3 a = points[i - 1], b = points[i];
        std::vector<uint32_t> found;
        tree.FindNearSegment(a, b, 1e-5f, found);
        for (uint32_t k = 0; k < points.size(); ++k) {
            const bool on =
                Cross(points[k] - a, b - a) == Float3(0) && Dot(points[k] - a, points[k] - b) <= 0;
            // The tree may return extra points near the segment, but it must not miss one that
            // lies on it or return it twice.
            ASSERT_TRUE(!on || std::ranges::count(found, k) == 1);
        }
    }
}

TEST(Density, WeldsACubeInOrderOfFirstUse) {
    const Soup cube = Cube();
    Soup welded = cube;
    // Corner 3 equals corner 0 but for this tangent and must still be welded to it, with the
    // values of the first. The vertex added next is used by no triangle and must vanish.
    welded.vertices[3].tangent = {1, 0, 0, 1};
    welded.vertices.push_back({{9, 9, 9}});
    optimizeMesh(welded.vertices, welded.triangles);

    EXPECT_EQ(welded.vertices.size(), 24u);
    EXPECT_EQ(welded.triangles[1], (Triangle{0, 2, 3}));
    for (size_t corner = 0; corner < 36; ++corner) {
        EXPECT_EQ(welded.vertices[welded.triangles[corner / 3][corner % 3]], cube.vertices[corner]);
    }
}

TEST(Density, SubdividesIntoEqualTriangles) {
    Soup soup;
    soup.Add({}, {4, 0, 0}, {0, 4, 0});
    subdivide(2, soup.vertices, soup.triangles);
    // Each triangle gets three midpoints of its own: 3 for the one triangle, then 12 for the four
    // it became.
    EXPECT_EQ(soup.vertices.size(), 3u + 3 + 12);
    EXPECT_EQ(soup.vertices[4], (ModelVertex{{2, 2, 0}, {2, 2}, {0, 0, 1}}));
    ASSERT_EQ(soup.triangles.size(), 16u);
    for (const Triangle& triangle : soup.triangles) {
        EXPECT_EQ(AreaVector(soup.vertices, triangle), Float3(0, 0, 1));
    }
    // Every round multiplies the triangles by four, so a thousand rounds have to be refused
    // instead of attempted.
    EXPECT_THROW(subdivide(1000, soup.vertices, soup.triangles), std::length_error);
}

TEST(Tangents, FollowTheTexture) {
    const std::pair<Float2, Float4> cases[] = {
        {{1, 1}, {1, 0, 0, 1}}, {{1, -1}, {1, 0, 0, -1}}, {{0, 0}, {-1, 0, 0, 1}}};
    for (const auto& [uvScale, expected] : cases) {
        Soup soup;
        soup.Add({}, {2, 0, 0}, {0, 2, 0});
        // The texture follows x and y. A scale of -1 mirrors it, which flips the sign in w, and a
        // scale of 0 leaves no direction to follow, yet a unit tangent is still expected.
        for (ModelVertex& vertex : soup.vertices) vertex.uv = vertex.uv * uvScale;
        ModelData::ComputeTangents(soup.vertices, std::array{&soup.triangles});
        EXPECT_EQ(soup.vertices[0].tangent, expected);
    }
}

}  // namespace
}  // namespace voxtrel::test
