/*
 * Checks how the scene gathers mesh ranges into shared geometry, places instances over it and
 * inverts their matrices. Geometry is gathered by scene key and has to be gathered before Place
 * can use it; the tests follow it as meshes are removed and added.
 */
#include "render/raytracer/scene/TracerScene.h"

#include <gtest/gtest.h>

#include <numeric>

#include "render/raytracer/TestMeshes.h"

namespace voxtrel::test {
namespace {

class TracerSceneTest : public ::testing::Test {
protected:
    /// Mesh 1: a cube in ranges of 2, 0 and 10 triangles, the last with one bad index.
    TracerSceneTest() {
        const TriangleSoup cube = Cube();
        std::vector<uint32_t> indices(cube.vertices.size());
        std::iota(indices.begin(), indices.end(), 0);
        // The vertices end at 35, so the last triangle is invalid and gets dropped.
        indices.back() = 36;
        scene_.AddMesh(1, {.vertices = cube.vertices.data(),
                           .indices = indices.data(),
                           .vertexCount = 36,
                           .ranges = {{0, 2}, {2, 0}, {2, 10}}});
    }

    TracerPlacement Place(std::span<const RayTracerInstance> instances) const {
        const Matrix4 identity;
        return scene_.Place({instances, false, identity.m.data(), identity.m.data()});
    }

    TracerScene scene_;
};

TEST_F(TracerSceneTest, GathersEachRangeOnceAndOnlyForNewKeys) {
    std::vector<RayTracerInstance> instances = {
        {.meshId = 1, .sceneKey = 10, .rangeIndex = 0},
        {.meshId = 1, .sceneKey = 10, .rangeIndex = 0},
        {.meshId = 1, .sceneKey = 12, .rangeIndex = 2, .enabled = false},
        {.meshId = 1, .sceneKey = 11, .rangeIndex = 1},  // No triangles.
        {.meshId = 1, .sceneKey = 13, .rangeIndex = 3},  // No such range.
        {.meshId = 2, .sceneKey = 20, .rangeIndex = 0},  // No such mesh.
    };
    const auto geometry = scene_.GatherGeometry(instances);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->vertices.size(), 36u);
    // Two from range 0 and nine of the ten from range 2; the repeated key adds nothing.
    EXPECT_EQ(geometry->triangles.size(), 11u);
    ASSERT_EQ(geometry->meshes.size(), 2u);
    EXPECT_EQ(geometry->meshes[1].triangleOffset, 2u);
    // Both instances with key 10. The disabled one has geometry but is not placed.
    EXPECT_EQ(Place(instances).instances.size(), 2u);

    // What was gathered outlives its mesh until another key turns up.
    scene_.RemoveMesh(1);
    EXPECT_FALSE(scene_.HasMesh(1));
    // No key is new, and those without geometry do not count as such, so there is nothing to
    // gather.
    EXPECT_FALSE(scene_.GatherGeometry(instances));
    EXPECT_EQ(Place(instances).instances.size(), 2u);

    scene_.AddMesh(2, Cube().Describe());
    // Key 20 now has a mesh, which causes a full new gathering. Mesh 1 is gone, so its keys drop
    // out.
    EXPECT_EQ(scene_.GatherGeometry(instances).value().meshes.size(), 1u);
    EXPECT_EQ(Place(instances).instances.size(), 1u);
}

TEST_F(TracerSceneTest, ADistantInstanceStaysInsideItsBox) {
    const RayTracerInstance far[] = {
        {.meshId = 1, .rangeIndex = 2, .transform = ScaleThenMove({2, 2, 2}, {30000, 0, 0})}};
    scene_.GatherGeometry(far);
    const s_bvh root = Place(far).nodes.at(0);
    // The cube ends at 29998, and the box adds a margin of 0.1. Floats near 30000 are about 0.002
    // apart, so rounding stays well within it.
    EXPECT_NEAR(root.minPoint[0], 29997.9f, 0.01f);
    EXPECT_NEAR(root.maxPoint[0], 30002.1f, 0.01f);
}

TEST(InvertMatrix4, GivesTheAdjugateOfASingularMatrix) {
    EXPECT_EQ(InvertMatrix4(ScaleThenMove({2, 4, 8}, {2, 4, 8})),
              ScaleThenMove({0.5f, 0.25f, 0.125f}, {-1, -1, -1}));
    Matrix4 adjugate;
    adjugate.m = {};
    // The determinant is 0, so nothing is divided by it, and the only cofactor left is 2 * 3 * 1 =
    // 6.
    adjugate[10] = 6;
    EXPECT_EQ(InvertMatrix4(ScaleThenMove({2, 3, 0}, {})), adjugate);
}

}  // namespace
}  // namespace voxtrel::test
