/*
 * Builds shapes from parametric settings and checks the resulting meshes, both by general rules
 * and against fixed numbers. ExpectSound holds the general rules: the triangle count, the vertex
 * estimate, closed surfaces, finite values and normals that agree with the winding. The tests feed
 * it default and extreme settings, while others compare single vertices, which ties them to the
 * order in which the builder emits vertices. Bad input has three separate outcomes here: a mesh
 * without triangles, an entirely empty model, or an exception when the memory budget is exceeded.
 */
#include "geometry/primitives/ParametricModel.h"

#include <gmock/gmock.h>

#include <limits>
#include <map>
#include <ranges>

#include "../MeshChecks.h"
#include "geometry/ModelBudget.h"
#include "geometry/primitives/Generators.h"

namespace voxtrel::test {
namespace {

using enum ParametricKind;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

ModelData Build(const ParametricSettings& settings) {
    ModelData model;
    BuildParametricModel(model, settings);
    return model;
}

// at() throws when there is no mesh or group, so a case that expects 0 triangles still requires a
// model with both. Only the first group of the first mesh is looked at.
const TriangleList& TrianglesOf(const ModelData& model) {
    return model.meshes.at(0).groups.at(0).triangles;
}

/// A vertex's position before the model was normalised.
Float3 WorkingPosition(const ModelData& model, size_t vertex) {
    // The centre is stored in normalised units, so it is added before scaling: with a centre of 0
    // and a halfExtent of 50, -0.96 becomes -48.
    return (model.vertices.at(vertex).position + model.centre) * model.halfExtent;
}

/// Whether every edge is run through as often in one direction as in the other.
bool IsWatertight(const ModelData& model) {
    // Edges are keyed by position and not by vertex index, because neighbouring faces may have
    // their own vertices at the same place. The match is exact, so seams must agree to the last
    // bit. Two triangles that share an edge in opposite directions cancel to 0, while a lone
    // triangle leaves +1 and -1. An edge of no length cancels itself, and an empty list counts as
    // closed.
    std::map<std::array<float, 6>, int> balance;
    for (const Triangle& triangle : TrianglesOf(model)) {
        for (int k = 0; k < 3; ++k) {
            const Float3 a = model.vertices[triangle[k]].position;
            const Float3 b = model.vertices[triangle[(k + 1) % 3]].position;
            ++balance[{a.x, a.y, a.z, b.x, b.y, b.z}];
            --balance[{b.x, b.y, b.z, a.x, a.y, a.z}];
        }
    }
    return std::ranges::all_of(balance, [](const auto& edge) { return edge.second == 0; });
}

void ExpectSound(const ParametricSettings& settings, size_t triangleCount) {
    const ModelData model = Build(settings);
    EXPECT_EQ(TrianglesOf(model).size(), triangleCount);
    // Weighed before building: never less than what is built, and not much more.
    const double counted = CountShapeVertices(settings);
    // For the default box, with 432 vertices, the estimate may lie between 432 and 540. A model
    // without vertices needs an estimate of exactly 0.
    EXPECT_GE(counted, model.vertices.size());
    EXPECT_LE(counted, 1.25 * model.vertices.size());
    EXPECT_TRUE(settings.kind == Plane || IsWatertight(model));

    int backward = 0;
    for (const Triangle& triangle : TrianglesOf(model)) {
        const Float3 area = AreaVector(model.vertices, triangle);
        for (int32_t index : triangle) {
            const ModelVertex& vertex = model.vertices[index];
            // Adding the vectors tests them together, since a NaN or an infinity in one of them
            // cannot be cancelled by the others. A failure here leaves this function only, and the
            // calling test goes on to its next case.
            ASSERT_TRUE(IsFinite(vertex.position + vertex.normal + vertex.tangent.Xyz()));
            ASSERT_TRUE(std::isfinite(vertex.uv.x + vertex.uv.y));
            // Corners are counted when their normal is at right angles to the face or points
            // behind it. Triangles with next to no area are left out, as their direction is mostly
            // rounding error.
            backward += Length(area) > 1e-7f && Dot(area, vertex.normal) <= 0;
        }
    }
    EXPECT_EQ(backward, 0);
}

TEST(Parametric, DefaultShapes) {
    const struct {
        ParametricKind kind;
        const char* name;
        size_t triangles, vertices;
        float halfExtent;
    } cases[] = {
        {Box, "Box", 204, 432, 50},
        {Sphere, "Sphere", 720, 2160, 50},
        {Cylinder, "Cylinder", 480, 1020, 50},
        {Cone, "Cone", 240, 540, 50},
        {Tube, "Tube", 960, 1920, 50},
        {Torus, "Torus", 1200, 2400, 100},
        {Plane, "Plane", 2, 4, 50},
        {Capsule, "Capsule", 3660, 7380, 50},
        {Star, "Star", 320, 720, 47.5528f},
        {Gear, "Gear", 1880, 3880, 49.939f},
    };
    // Only the kind is set, so these numbers pin the default settings as well as the builder. The
    // star's half extent is less than its tip distance of 50, because its widest tips are 72
    // degrees off the axis: 50 * sin(72°) = 47.5528.
    for (const auto& shape : cases) {
        SCOPED_TRACE(shape.name);
        const ModelData model = Build({shape.kind});
        ExpectSound({shape.kind}, shape.triangles);
        EXPECT_EQ(model.vertices.size(), shape.vertices);
        EXPECT_NEAR(model.halfExtent, shape.halfExtent, 1e-3f);
        EXPECT_EQ(model.meshes.at(0).name, shape.name);
        EXPECT_EQ(model.materials.at(0).name, "Default");
    }
}

TEST(Parametric, ShapesAreClosedAndFaceTheirNormals) {
    // The counts show how odd settings are read. A box with 250 segments and a chamfer of -1 gives
    // 4 * 2 * 250 + 2 * 2 = 2004, so the segments are not capped and the chamfer counts as none.
    // Box segments of NaN, -4 and 0 each act as 1: 6 * 2 for the faces, 12 * 2 for the edges and 8
    // corners make 44. A sphere with NaN segments instead gets no triangles.
    const std::pair<ParametricSettings, size_t> cases[] = {
        {{Box, {.chamfer = 0}}, 12},
        {{Box, {.size{2, 1, 0.3f}, .segments{3, 1.9f, 2}, .chamfer = 5}}, 308},
        {{Box, {.segments{kNaN, -4, 0}, .chamferSegments = 0}}, 44},
        {{Box, {.segments{250, 1, 1}, .chamfer = -1}}, 2004},
        {{.kind = Sphere, .sphere{.segments = 1}}, 20},
        {{.kind = Sphere, .sphere{.segments = 7}}, 980},
        {{.kind = Sphere, .sphere{.segments = kNaN}}, 0},
        {{.kind = Cylinder, .cylinder{.chamfer = 0}}, 120},
        {{.kind = Cylinder, .cylinder{.sides = 0, .capSegments = 3, .heightSegments = 2}}, 78},
        {{.kind = Cylinder, .cylinder{.sides = 999, .taper = 0.5f, .chamfer = 50}}, 15984},
        {{.kind = Cylinder, .cylinder{.radius = 0}}, 60},
        {{.kind = Cone, .cone{.sides = 999, .heightSegments = 1}}, 1998},
        {{.kind = Tube, .tube{.innerRadius = 0}}, 480},
        {{.kind = Tube, .tube{.innerRadius = 1}}, 240},
        {{.kind = Tube, .tube{.capSegments = 2, .chamfer = 0.3f, .height = 0.1f}}, 1080},
        {{.kind = Torus, .torus{.ringRadius1 = 0.5f, .ringRadius2 = 1, .twists = 1.7f}}, 1200},
        {{.kind = Torus, .torus{.sides = 0.5f}}, 0},
        {{.kind = Plane, .plane{true, {2, 3}, {2, 1}}}, 24},
        {{.kind = Plane, .plane{.segments{3, -1}}}, 0},
        {{.kind = Capsule, .capsule{.sides = 3, .capSegments = 1, .capRoundness = 5}}, 18},
        {{.kind = Capsule, .capsule{.capSegments = 2, .capRoundness = 0}}, 300},
        {{.kind = Star, .star{.extrude = 0}}, 240},
        {{.kind = Star, .star{.bevelDepth = 0, .arms = 3.9f, .extrudeSegments = 3}}, 288},
        {{.kind = Star, .star{.arms = 12, .armProportion = 1, .faceSegments = 1}}, 384},
        {{.kind = Gear, .gear{.teethAngle = 0, .holeRadius = 0, .teethPitch = 0}}, 1880},
        {{.kind = Gear, .gear{.teethAngle = 90}}, 1880},
        {{.kind = Gear, .gear{.edgeTaper = 0, .teethPitch = 1}}, 1880},
        {{.kind = Gear, .gear{.edgeTaper = 50}}, 1880},
        {{.kind = Gear,
          .gear{.teethCount = 4,
                .socketSegments = 3,
                .horizontalSegments = 3,
                .depthSegments = 2,
                .taperSegments = 2}},
         1328},
        {{.kind = Gear, .gear{.teethCount = 0.5f}}, 0},
    };
    // The pair is bound by value, which gives a copy that can be changed below although the table
    // is const.
    for (int row = 0; auto [s, triangles] : cases) {
        SCOPED_TRACE(testing::Message() << "row " << row++);
        ExpectSound(s, triangles);
        // Turning smoothing off must leave the triangle count and the closed surface as they were.
        // The flag is set for each kind that has one here, whichever the row uses.
        s.box.noSmoothing = s.sphere.noSmoothing = s.cylinder.noSmoothing = s.cone.noSmoothing =
            true;
        s.tube.noSmoothing = s.torus.noSmoothing = s.capsule.noSmoothing = true;
        s.star.noSmoothing = s.gear.noSmoothing = true;
        ExpectSound(s, triangles);
    }
}

TEST(Parametric, LengthsThatAreNoNumberGiveNoShape) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // A bad length must give a model equal to an untouched one, without even the empty mesh that a
    // bad segment count leaves. The 1e30 rows are finite numbers and are refused in the same way.
    const ParametricSettings cases[] = {
        {Box, {.size{kNaN, 1, 1}}},
        {Box, {.size{1, -kInfinity, 1}}},
        {.kind = Sphere, .sphere{.diameter = kInfinity}},
        {.kind = Cylinder, .cylinder{.taper = kNaN}},
        {.kind = Cone, .cone{.height = -kInfinity}},
        {.kind = Tube, .tube{.innerRadius = 1e30f}},
        {.kind = Torus, .torus{.ringRadius2 = kNaN}},
        {.kind = Plane, .plane{.size{1, kInfinity}}},
        {.kind = Capsule, .capsule{.height = kNaN}},
        {.kind = Star, .star{.armLength = 1e30f}},
        {.kind = Gear, .gear{.teethPitch = kNaN}},
    };
    for (const ParametricSettings& settings : cases) {
        EXPECT_EQ(Build(settings), ModelData()) << GetParametricShapeName(settings.kind);
    }
}

TEST(Parametric, ShapesPastTheMemoryBudgetAreWeighedAndNotBuilt) {
    // Counts such as 1e30 do not fit a 64-bit integer, so the needed size must not wrap round to
    // something small. The sphere is an ordinary case: it has 20 * segments² triangles, so 200
    // segments make 800000 triangles and, with three vertices each, 2400000 vertices.
    const ParametricSettings cases[] = {
        // The editor's largest star and gear.
        {.kind = Star,
         .star{.arms = 100, .faceSegments = 200, .sideSegments = 200, .extrudeSegments = 200}},
        {.kind = Gear,
         .gear{.teethCount = 100,
               .socketSegments = 200,
               .horizontalSegments = 200,
               .depthSegments = 200,
               .taperSegments = 200}},
        {Box, {.segments{1e30f, 1e30f, 1e30f}}},
        {.kind = Torus, .torus{.ringSegments = 3e9f, .sides = 3e9f}},
        {.kind = Sphere, .sphere{.segments = 200}},
    };
    constexpr uint64_t kBudget = uint64_t{64} << 20;
    for (const ParametricSettings& settings : cases) {
        SCOPED_TRACE(GetParametricShapeName(settings.kind));
        ModelData model;
        try {
            BuildParametricModel(model, settings, kBudget);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test.
            ADD_FAILURE() << "built";
        } catch (const ModelTooLargeError& error) {
            EXPECT_GT(error.neededBytes, error.budgetBytes);
            EXPECT_EQ(error.budgetBytes, kBudget);
            EXPECT_THAT(error.what(),
                        testing::HasSubstr(", more than the 64 MB that one model may take"));
        }
        EXPECT_TRUE(model.vertices.empty());
    }
    // Beyond the editor's range, but small: built as stored.
    EXPECT_EQ(Build({.kind = Star, .star{.arms = 150, .faceSegments = 1, .sideSegments = 1}})
                  .vertices.size(),
              150 * 2 * 2 * 3 + 150 * 2 * 4);
}

TEST(Parametric, KnownVertices) {
    // The indices follow the emission order, so reordering the builder's output breaks these rows
    // even if the shape is unchanged. Sphere vertices come three to a triangle, and 9 * 3 + 1 and
    // 11 * 3 are the same pole with different uv. The capsule has 7380 / 30 = 246 vertices per
    // side, so 29 * 246 + 1 is on the last side and meets vertex 8 at the seam, where u goes from
    // 0.9991 to 0.0009.
    const struct {
        ParametricSettings settings;
        size_t vertex;
        Float3 position;
        Float2 uv;
    } cases[] = {
        {{Box}, 0, {-48, -48, -50}, {0.015844f, 0.020864f}},
        {{Box, {.size{2, 1, 1}}}, 0, {-98, -48, -50}, {0.007888f, 0.020864f}},
        {{Box, {.chamfer = 0}}, 2, {50, -50, 50}, {0.9991f, -0.9973f}},
        {{.kind = Sphere, .sphere{1}}, 9 * 3 + 1, {0, 50, 0}, {-0.9973f, 0.9991f}},
        {{.kind = Sphere, .sphere{1}}, 11 * 3, {0, 50, 0}, {0.0009f, 0.9991f}},
        {{Cylinder}, 16, {48, 50, 0}, {0.9991f, 0.5f}},
        {{Cone}, 14, {0, -50, 0}, {0, 0.0009f}},
        {{Tube}, 34, {27, 50, 0}, {0.780744f, 0.5f}},
        {{.kind = Torus, .torus{4, 4, 1, 0.5f, 1}}, 0, {75, 25, 0}, {0.9991f, 0}},
        {{Plane}, 1, {50, 0, -50}, {0.9991f, 0.9991f}},
        {{Capsule}, 29 * 246 + 1, {50, 35, 0}, {0.9991f, 0.9991f}},
        {{Capsule}, 8, {50, 35, 0}, {0.0009f, 0.5f}},
        {{Star}, 0, {0, 0, -25}, {0.5f, 0.5f}},
        {{Star}, 24 + 15, {47.5528f, -15.4509f, -10}, {0.974672f, 0.345769f}},
        {{Gear}, 0, {34.939f, -8.586f, -6.955f}, {0.845359f, 1.567669f}},
    };
    for (const auto& [settings, vertex, position, uv] : cases) {
        SCOPED_TRACE(GetParametricShapeName(settings.kind));
        const ModelData model = Build(settings);
        EXPECT_TRUE(Near(WorkingPosition(model, vertex), position, 1e-3f));
        EXPECT_TRUE(Near(model.vertices[vertex].uv, uv));
    }
}

TEST(Parametric, GearToothStations) {
    const ModelData gear = Build({Gear});
    // These are searched for among all vertices, so their order does not matter here. The last two
    // points differ by 1.414 both in x and in height, a bevel of 45 degrees.
    const Float3 points[] = {{39.456f, -8.586f, -6.955f}, {48.525f, 8.586f, -4.147f},
                             {48.525f, 8.586f, 4.237f},   {49.939f, 8.586f, -2.733f},
                             {49.939f, -8.586f, 2.823f},  {21.072f, 10, 0},
                             {19.658f, 8.586f, 0}};
    for (Float3 point : points) {
        const auto isThere = [&](size_t i) {
            return Length(WorkingPosition(gear, i) - point) < 2e-3f;
        };
        EXPECT_TRUE(std::ranges::any_of(std::views::iota(size_t{0}, gear.vertices.size()), isThere))
            << point.x << ", " << point.z;
    }
}

TEST(Parametric, SmoothingStaysWithinAFamily) {
    // The band's two sides at the star's first tip nearly cancel; the faces there are apart.
    const ModelData star = Build({Star});
    // The band's vertices follow the 560 of the front and back faces, four to a quad, so this is
    // corner 1 of its fourth quad. The expected length shows that a smoothed normal is not scaled
    // back to 1. A z of 0 shows that the front and back faces were not blended in.
    EXPECT_NEAR(Length(star.vertices[560 + 13].normal), 0.22f, 0.005f);
    EXPECT_EQ(star.vertices[560 + 13].normal.z, 0);

    // The first corner of the gear's footprint is on the wall and on the chamfers.
    const ModelData gear = Build({Gear});
    // Keyed by the y of the normal, for vertices at exactly the same position as the first one.
    // Blending the wall with the chamfers would leave a single key, and only the number of keys is
    // checked.
    std::map<float, int> normalsByHeight;
    for (const ModelVertex& vertex : gear.vertices) {
        if (vertex.position == gear.vertices[0].position) ++normalsByHeight[vertex.normal.y];
    }
    EXPECT_EQ(normalsByHeight.size(), 2u);
}

TEST(Parametric, KindsAndNames) {
    // A name may match anywhere in the text, with regard to case. Box wins over Sphere even when
    // it comes later, and a gear's name is not recognised although the kind can be built.
    EXPECT_EQ(FindParametricShapeKind("Cone Model.parametric"), Cone);
    EXPECT_EQ(FindParametricShapeKind("Sphere in a Box"), Box);
    EXPECT_EQ(FindParametricShapeKind("Gear Model.parametric"), None);
    EXPECT_EQ(FindParametricShapeKind("box"), None);
    // For a number that is no shape, building quietly gives an empty model, while asking for the
    // name throws.
    for (int kind : {-1, 0, 9, 12}) {
        EXPECT_EQ(Build({ParametricKind{kind}}), ModelData());
        EXPECT_THROW(GetParametricShapeName(ParametricKind{kind}), std::out_of_range);
    }
}

}  // namespace
}  // namespace voxtrel::test
