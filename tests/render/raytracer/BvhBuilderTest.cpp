/*
 * Builds trees over triangle soups and checks their shape, boxes, split costs and leaf order. The
 * helpers walk the finished tree from a node index and turn the items of its leaves back into
 * triangle numbers, which the tests compare with the input primitives. They all rely on one node
 * layout: an inner node links to two adjacent children, while a leaf stores the negated start of
 * its range in linkA and its length in linkB.
 */
#include "render/raytracer/scene/BvhBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "render/raytracer/TestMeshes.h"

namespace voxtrel::test {
namespace {

using MeshBvh = Bvh<s_bvh_triangle>;

// Counts the levels below a node, so a lone leaf has depth 0. On the way it checks that children
// come after their parent and next to each other. The tree must have at least one node.
int Depth(const MeshBvh& tree, int index = 0) {
    const s_bvh& node = tree.nodes[index];
    if (node.IsLeaf()) return 0;
    EXPECT_GT(node.linkA, index);
    EXPECT_EQ(node.linkB, node.linkA + 1);
    return 1 + std::max(Depth(tree, node.linkA), Depth(tree, node.linkB));
}

/// The triangles below a node, by their number in the soup.
std::multiset<int> TrianglesBelow(const MeshBvh& tree, int index) {
    const s_bvh& node = tree.nodes[index];
    std::multiset<int> triangles;
    if (node.IsLeaf()) {
        for (int i = 0; i < node.linkB; ++i) {
            // Subtracting the negated start gives the item: with linkA = -5 and linkB = 3 the leaf
            // covers items 5, 6 and 7. The soup has three vertices to a triangle, so vertex 12
            // belongs to triangle 4.
            triangles.insert(tree.items[i - node.linkA].triangleIndices[0] / 3);
        }
        return triangles;
    }
    triangles = TrianglesBelow(tree, node.linkA);
    triangles.merge(TrianglesBelow(tree, node.linkB));
    return triangles;
}

BvhBox BoxAround(const std::vector<BvhPrimitive>& primitives, const auto& chosen) {
    BvhBox box;
    for (int index : chosen) box.Grow(primitives[index].box);
    return box;
}

TEST(BvhBuilder, SplitsAboveFourTriangles) {
    // No triangles give no nodes at all, up to four share a single leaf, and five need a root with
    // two leaves.
    for (const auto& [triangles, nodes] : {std::pair{0, 0u}, {1, 1u}, {4, 1u}, {5, 3u}}) {
        const MeshBvh tree = BuildMeshBvh(RandomTriangles(triangles, 1).Primitives());
        ASSERT_EQ(tree.nodes.size(), nodes) << triangles;
        // Only a root that is itself a leaf has a start and a count to check; an empty tree has no
        // node to read.
        if (nodes != 1) continue;
        EXPECT_EQ(tree.nodes[0].linkA, 0);
        EXPECT_EQ(tree.nodes[0].linkB, triangles);
    }
}

// Large enough for threads.
TEST(BvhBuilder, HoldsEveryTriangleOnceInTightBoxes) {
    const std::vector<BvhPrimitive> primitives = RandomTriangles(10000, 2).Primitives();
    const MeshBvh tree = BuildMeshBvh(primitives);

    const std::multiset<int> all = TrianglesBelow(tree, 0);
    // The multiset keeps duplicates and the set drops them. If both sizes match the input, no
    // triangle is missing or listed twice.
    EXPECT_EQ(all.size(), primitives.size());
    EXPECT_EQ(std::set(all.begin(), all.end()).size(), primitives.size());
    for (size_t i = 0; i < tree.nodes.size(); ++i) {
        const BvhBox box = BoxAround(primitives, TrianglesBelow(tree, i));
        // The comparison is exact, so boxes may not be padded, neither at leaves nor at inner
        // nodes.
        ASSERT_EQ(tree.nodes[i].minPoint, (Position{box.min[0], box.min[1], box.min[2]}));
        ASSERT_EQ(tree.nodes[i].maxPoint, (Position{box.max[0], box.max[1], box.max[2]}));
    }
}

TEST(BvhBuilder, EverySplitIsTheCheapestAlongAnyAxis) {
    const std::vector<BvhPrimitive> primitives = RandomTriangles(200, 3).Primitives();
    const MeshBvh tree = BuildMeshBvh(primitives);
    // The cost of one side of a split: its number of triangles times the surface of the box around
    // them.
    const auto work = [&](const auto& side) {
        return side.size() * BoxAround(primitives, side).SurfaceArea();
    };

    for (size_t i = 0; i < tree.nodes.size(); ++i) {
        const s_bvh& node = tree.nodes[i];
        if (node.IsLeaf()) continue;
        const std::multiset<int> below = TrianglesBelow(tree, i);
        std::vector<int> order(below.begin(), below.end());
        float cheapest = FLT_MAX;
        for (int axis = 0; axis < 3; ++axis) {
            std::ranges::sort(order, {}, [&](int k) { return primitives[k].centroid[axis]; });
            // Tries each cut that leaves both sides non-empty. Only the lowest cost is compared,
            // not the cut itself, so the builder may choose freely between equals. Rebuilding the
            // boxes for each cut is slow, hence the small soup.
            for (size_t left = 1; left < order.size(); ++left) {
                const std::span all(order);
                cheapest = std::min(cheapest, work(all.first(left)) + work(all.subspan(left)));
            }
        }
        EXPECT_NEAR(work(TrianglesBelow(tree, node.linkA)) + work(TrianglesBelow(tree, node.linkB)),
                    cheapest, cheapest * 1e-5f);
    }
}

TEST(BvhBuilder, DegenerateInputStaysWithinTheDepthLimit) {
    TriangleSoup points;
    // Leaves all vertices at the origin, so each box has no area and each split costs 0.
    points.vertices.resize(3 * 20000);
    TriangleSoup broken = RandomTriangles(20000, 4);
    // As 7 leaves a remainder of 1 when divided by 3, the damage moves through all three axes,
    // alternating between infinity and NaN.
    for (size_t i = 0; i < broken.vertices.size(); i += 7) {
        broken.vertices[i].position[i % 3] = i % 2 ? NAN : INFINITY;
    }

    for (const TriangleSoup& soup : {CoincidentTriangles(20000), points, broken}) {
        const MeshBvh tree = BuildMeshBvh(soup.Primitives());
        EXPECT_LE(Depth(tree), kMaxBvhDepth);
        EXPECT_EQ(TrianglesBelow(tree, 0).size(), 20000u);
    }

    // Between equal costs the smallest right part wins.
    const MeshBvh tree = BuildMeshBvh(points.Primitives());
    // If that rule held at each level, it would peel off one triangle at a time and make a chain
    // thousands of levels deep. The depth limit checked above has to prevent this.
    EXPECT_EQ(TrianglesBelow(tree, tree.nodes[0].linkB).size(), 1u);
}

/// The triangles of a leaf, by their number in the soup, in the order the leaf lists them.
std::vector<int> LeafOrder(const MeshBvh& tree, int index) {
    const s_bvh& node = tree.nodes[index];
    std::vector<int> order;
    for (int i = 0; i < node.linkB; ++i) {
        order.push_back(tree.items[i - node.linkA].triangleIndices[0] / 3);
    }
    return order;
}

/// Small triangles centred at the given points.
TriangleSoup TrianglesAt(std::initializer_list<std::array<float, 2>> centres) {
    TriangleSoup soup;
    for (const auto [x, y] : centres) {
        for (const auto& [dx, dy] : {std::pair{-0.001f, 0.0f}, {0.001f, 0.0f}, {0.0f, 0.001f}}) {
            soup.vertices.push_back({.position{x + dx, y + dy, 0}});
        }
    }
    return soup;
}

// A leaf lists its triangles as its range lies: sorted along its parent's split, or as given at a
// root that is a leaf. Within each row of four, x runs against y.
TEST(BvhBuilder, LeavesListTheirTrianglesInTheOrderOfTheirRange) {
    const TriangleSoup root = TrianglesAt({{3, 0}, {1, 0}, {2, 0}, {0, 0}});
    EXPECT_EQ(LeafOrder(BuildMeshBvh(root.Primitives()), 0), (std::vector{0, 1, 2, 3}));

    // The wide gap between y = 3 and y = 10 makes the split fall between the two rows. Sorting
    // along y keeps 0, 1, 2, 3, while a leaf left sorted along x would list 3, 2, 1, 0.
    const TriangleSoup rows = TrianglesAt({{0.03f, 0},
                                           {0.02f, 1},
                                           {0.01f, 2},
                                           {0, 3},
                                           {0.03f, 10},
                                           {0.02f, 11},
                                           {0.01f, 12},
                                           {0, 13}});
    const MeshBvh tree = BuildMeshBvh(rows.Primitives());
    ASSERT_EQ(tree.nodes.size(), 3u);
    EXPECT_EQ(LeafOrder(tree, tree.nodes[0].linkA), (std::vector{0, 1, 2, 3}));
    EXPECT_EQ(LeafOrder(tree, tree.nodes[0].linkB), (std::vector{4, 5, 6, 7}));
}

}  // namespace
}  // namespace voxtrel::test
