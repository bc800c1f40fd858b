/*
 * Checks the particles that a group builds: where each shape puts them, how size, rotation,
 * scatter and noise change them, and how counts are limited or matched between groups. Tests set
 * up the fixture's first group, call Build or BuildPositions and compare with values worked out by
 * hand, mostly in multiples of kShape. Emitter tests also supply vertices by path and watch how
 * often these are loaded. Several expected values rest on the random numbers fixed by the first
 * test.
 */
#include <set>

#include "ReplicatorTest.h"
#include "host/replicator/ReplicatorRandom.h"

namespace voxtrel::test {
namespace {

using testing::ElementsAre;
using Shapes = ReplicatorTest;
using Look = ReplicatorTest;
using Counts = ReplicatorTest;

// The sequence is part of the result: a different generator would move every scattered or randomly
// sized particle in saved projects. The numbers 16366 and 10231 come back in the size and scatter
// tests below.
TEST(ReplicatorRandom, DrawsTheNumbersThatProjectsWereMadeWith) {
    ReplicatorRandom random(5000);
    for (const int32_t draw : {16366, 10231, 16527, 27677}) EXPECT_EQ(random.Draw(), draw);
}

// Positions are in units of kShape. The ring starts at -x and goes on in quarter turns. One row
// puts the sphere's particles on the equator; two rows lie at y = -0.5 and 0.5, where the radius
// is sqrt(1 - 0.25) = 0.866. Grid particles sit at the centres of their cells, so two cells across
// a width of 1 give -0.25 and 0.25. A Layer shape without a layer leaves its particles at the
// origin.
TEST_F(Shapes, PlaceTheirParticles) {
    const struct {
        ReplicatorShape shape;
        int32_t rows;
        std::vector<Float3> positions;
    } cases[] = {
        {ReplicatorShape::Ring, 1, {{-1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}}},
        {ReplicatorShape::Point, 1, {{}, {}}},
        {ReplicatorShape::Sphere, 1, {{-1, 0, 0}, {1, 0, 0}}},
        {ReplicatorShape::Sphere, 2, {{-0.866025f, -0.5f, 0}, {-0.866025f, 0.5f, 0}}},
        {ReplicatorShape::Plane, 2, {{-.5, 0, -.5}, {-.5, 0, .5}, {.5, 0, .5}}},
        {ReplicatorShape::Grid3D,
         1,
         {{-.25, 0, -.25}, {-.25, 0, .25}, {.25, 0, -.25}, {.25, 0, .25}}},
        {ReplicatorShape::Layer, 1, {{}, {}}},
    };
    group.distribution = Distribution::SetRows;
    group.gridCount = {2, 1, 2};
    for (const auto& [shape, rows, positions] : cases) {
        group.replicatorShape = shape;
        group.rows = rows;
        group.particleCount = int32_t(positions.size());
        EXPECT_THAT(BuildPositions(), AreNear(positions, kShape)) << int(shape);
    }
}

TEST_F(Shapes, ShareParticlesOutOverLayers) {
    group.replicatorShape = ReplicatorShape::Ring;
    group.particleCount = 10;
    group.layerCount = 3;
    group.layersOffset = 1;
    std::array<int, 3> counts{};
    // Layers lie one kShape apart, so y divided by kShape is the index of the layer. A particle
    // outside the three layers makes `at` throw, which fails the test.
    for (const Float3 position : BuildPositions()) ++counts.at(std::lround(position.y / kShape));
    // 10 / 3 leaves a remainder of one, which goes to the last layer.
    EXPECT_THAT(counts, ElementsAre(3, 3, 4));
}

// Small and uneven counts leave rows partly filled, and the largest strains float precision. In
// each case all particles must lie within 0.001 of the sphere's surface.
TEST_F(Shapes, SphereLeavesNoParticleAtItsCentre) {
    group.replicatorShape = ReplicatorShape::Sphere;
    for (const int32_t count : {1, 2, 7, 1000, 200'000}) {
        group.particleCount = count;
        const auto isOff = [](const Particle& particle) {
            return std::abs(Length(particle.position) - kShape) > 1e-3f;
        };
        EXPECT_EQ(std::ranges::count_if(Build(), isOff), 0) << count;
    }
}

// A small layer with four channels to a pixel, alpha first, in any channel type. Rows are one
// pixel longer than the picture, so code that takes width for stride reads the wrong alpha from
// the second row on.
template <typename Channel>
struct HalfOpaqueLayer {
    static constexpr int kWidth = 8, kHeight = 4, kStride = (kWidth + 1) * 4;

    /// Coloured everywhere, but with alpha only in the left half.
    explicit HalfOpaqueLayer(Channel alpha) : channels(kStride * kHeight, 1) {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) channels[y * kStride + x * 4] = x < 4 ? alpha : 0;
        }
    }
    // The stride is given in bytes, though kStride counts channels. The description points into
    // `channels`, so this object must outlive it.
    OutputBufferDesc Describe() {
        return {kWidth, kHeight, sizeof(Channel), kStride * sizeof(Channel), channels.data()};
    }

    std::vector<Channel> channels;
};

TEST_F(Shapes, FollowALayersAlphaAtEveryDepth) {
    // An alpha of 1 out of 255 is the least a byte can hold above zero, so any alpha but zero has
    // to count as covered.
    HalfOpaqueLayer<uint8_t> bytes(1), clear(0);
    HalfOpaqueLayer<uint16_t> words(0x100);
    HalfOpaqueLayer<float> floats(0.5f);
    group.gridCount = {4, 1, 1};
    group.distribution = Distribution::SetRows;
    group.rows = 1;

    for (const OutputBufferDesc& layer : {bytes.Describe(), words.Describe(), floats.Describe()}) {
        group.emitterLayer = layer;
        group.replicatorShape = ReplicatorShape::LayerGrid;
        // Four cells across the layer have centres at -0.75, -0.25, 0.25 and 0.75, and those over
        // the opaque left half remain. The number of particles comes from the grid, not from
        // particleCount.
        EXPECT_THAT(BuildPositions(), AreNear({{-.75, 0, 0}, {-.25, 0, 0}}, kShape));

        group.replicatorShape = ReplicatorShape::Layer;
        group.particleCount = 3;
        // Three particles divide the opaque stretch from -1 to 0 into four equal parts.
        EXPECT_THAT(BuildPositions(), AreNear({{-.75, 0, 0}, {-.5, 0, 0}, {-.25, 0, 0}}, kShape));
    }

    group.emitterLayer = clear.Describe();
    // The shape is still Layer with three particles here. With no opaque pixel it keeps its count
    // and puts them at the origin, whereas LayerGrid below makes none.
    EXPECT_THAT(BuildPositions(), ElementsAre(Float3(), Float3(), Float3()));
    group.replicatorShape = ReplicatorShape::LayerGrid;
    EXPECT_TRUE(Build().empty());
}

// Starts from a group that takes its particles from the vertices of emitter models, using all of
// them.
class ObjectShape : public ReplicatorTest {
protected:
    ObjectShape() {
        group.replicatorShape = ReplicatorShape::Object3D;
        group.objectPercentage = 1;
    }
    SceneModel& AddEmitter(const std::string& path) {
        SceneModel& model = AddModel(path);
        model.emitterRole = EmitterRole::Emitter;
        return model;
    }
};

// Each of the 1001 places appears three times, once 0.0005 away, and has to weld into one point,
// while neighbours 0.002 apart stay separate. Half of 1001 is 500 after rounding down. The vertex
// that is not a number must go as well: counted, it would make 1002 and give 501.
TEST_F(ObjectShape, WeldsShufflesAndKeepsVertices) {
    AddEmitter("line");
    for (int i = 0; i < 1001; ++i) {
        for (const float step : {0.0f, 0.0005f, 0.0f})
            vertices["line"].push_back({{i * 0.002f + step, 0, 0}});
    }
    vertices["line"].push_back({Float3(NAN)});
    group.objectPercentage = 0.5f;

    const std::vector<Float3> first = BuildPositions();
    EXPECT_EQ(first.size(), 500);
    const auto inFarHalf = std::ranges::count_if(first, [](Float3 p) { return p.x > kShape; });
    // Places run from 0 to 2, so about half of a fair choice lies beyond 1. Taking the first 500
    // vertices instead would put none there.
    EXPECT_NEAR(inFarHalf, 250, 40);

    // The same settings must choose the same vertices, and the second build must find them in the
    // cache.
    EXPECT_EQ(BuildPositions(), first);
    EXPECT_EQ(vertexLoads, 1);
    // An emitter only supplies positions and is not drawn itself.
    EXPECT_TRUE(Draw().empty());

    // The cache recognises geometry by its serial, so a new one forces the second load even though
    // path and vertices are the same.
    geometries.at("line").serial = NextGeometrySerial();
    EXPECT_EQ(BuildPositions(), first);
    EXPECT_EQ(vertexLoads, 2);
}

TEST_F(ObjectShape, PlacesEachVertexOnceByItsMeshModelAndFolder) {
    AddGeometry("pair", {{}, {}});
    vertices["pair"] = {{{1, 0, 0}, {0, 0, 1}, 0}, {{2, 0, 0}, {0, 0, 1}, 1}};
    SceneModel& folder = Add(SourceType::GroupFolder);
    // The role is set on the folder alone, and the model inside it emits too.
    folder.emitterRole = EmitterRole::Emitter;
    folder.position = {10, 0, 0};
    SceneModel& model = AddModel("pair", 0, &folder);
    model.scale = Float3(2);
    model.meshes[1]->position = {0, 0, 3};

    // The first vertex goes from 1 to 1 * 2 + 10 = 12. The second belongs to the mesh moved by 3
    // in z, so (2, 0, 3) becomes (14, 0, 6). The order is left open because vertices are shuffled.
    EXPECT_THAT(BuildPositions(), testing::UnorderedElementsAre(IsNear(Float3{12, 0, 0} * kShape),
                                                                IsNear(Float3{14, 0, 6} * kShape)));
    EXPECT_THAT(Normalized(particles[0][0].direction), IsNear({0, 0, 1}));
}

TEST_F(Look, SizesAndPlacesTheShape) {
    group.replicatorShape = ReplicatorShape::Ring;
    group.shapeScale = 2;
    group.scale = {3, 1, 1};
    group.position = {1, 2, 3};
    group.shapeRotation = Quaternion::FromEuler({0, 0, kPi});
    group.particleSize = 2;
    group.particleSizeRandom = 1;
    group.particleSeed = 5000;
    group.sizeXYZ = {1, 2, 3};

    const Particle particle = Build()[0];
    // The ring's first particle lies at -x. Scaling by 2 * 3 takes it to -6, half a turn about z
    // makes that +6, and the group's position is added last, so it is neither scaled nor turned.
    EXPECT_THAT(particle.position, IsNear({6 * kShape + 1, 2, 3}));
    // Particle size 2 is 50 units. With full randomness the first random number takes away its
    // share, 16366 / 32767, leaving about 25 to be multiplied along each axis.
    EXPECT_THAT(particle.size, IsNear(Float3{1, 2, 3} * 50 * (1 - 16366 / 32767.0f)));
}

TEST_F(Look, TurnsParticles) {
    group.replicatorShape = ReplicatorShape::Sphere;
    group.particleCount = 30;
    // The third row of the matrix is the direction in which the particle's own z axis points.
    const auto forward = [](const Particle& p) { return p.rotation.ToMatrix().Row(2); };

    // The shape's rotation turns the particles with it, unless they face the camera.
    group.shapeRotation = Quaternion::FromEuler({0.3f, 0.5f, 0.7f});
    group.orientation = ParticleOrientation::AlongSurface;
    // Along the surface, z points at the centre of the sphere, whatever the rotation of the shape.
    for (const Particle& p : Build()) EXPECT_THAT(forward(p), IsNear(-p.position / kShape));
    group.orientation = ParticleOrientation::FaceCamera;
    // Facing the camera, z points away from the eye, along the line of sight.
    for (const Particle& p : Build()) EXPECT_THAT(forward(p), IsNear(Normalized(p.position - eye)));

    group.shapeRotation = {};
    group.orientation = ParticleOrientation::Fixed;
    group.randomizeAngle = {kPi / 2, 0, 0};
    std::set<std::pair<long, long>> facings;
    for (const Particle& p : Build()) {
        const Float3 facing = forward(p);
        // Random angles snap to the step of a quarter turn about x: |y| + |z| is 1 only when the
        // direction lies on an axis. Thirty particles are enough to meet all four directions.
        EXPECT_NEAR(std::abs(facing.y) + std::abs(facing.z), 1, 1e-2);
        facings.emplace(std::lround(facing.y), std::lround(facing.z));
    }
    EXPECT_EQ(facings.size(), 4);
}

TEST_F(Look, EffectsMoveParticlesOnlyAsAsked) {
    group.replicatorSeed = 4000;
    group.scatter = {1, 2, 0};
    EXPECT_THAT(Build()[0].position,
                IsNear({(16366 / 32767.0f - 0.5f) * 25, (10231 / 32767.0f - 0.5f) * 50, 0}));

    group.scatter = {};
    group.surfaceOffset = 2;
    group.replicatorShape = ReplicatorShape::Ring;
    // The offset of 2 is 50 units along the outward direction, which is -x for the ring's first
    // particle and -y for the plane.
    EXPECT_THAT(Build()[0].position, IsNear({-kShape - 50, 0, 0}));
    group.replicatorShape = ReplicatorShape::Plane;
    EXPECT_THAT(Build()[0].position, IsNear({-kShape / 2, -50, -kShape / 2}));

    // Copied from the plane just built, since the next build replaces the list.
    const Particle calm = particles[0][0];
    group.positionNoiseAmount = {0, 0, 10};
    group.rotationNoiseAmount = Float3(10);
    group.positionNoiseScale = group.rotationNoiseScale = 1;
    const Particle noisy = Build()[0];
    // Noise in z must leave x and y exactly as they were, hence the comparison without tolerance.
    EXPECT_EQ(noisy.position * Float3(1, 1, 0), calm.position * Float3(1, 1, 0));
    EXPECT_NE(noisy.position.z, calm.position.z);
    EXPECT_NE(noisy.rotation, calm.rotation);
}

// A billion cells are refused as a whole rather than cut down, and the build writes the count of 0
// back into the settings.
TEST_F(Counts, RefuseAnImmenseGrid) {
    AddModel("A");
    group.replicatorShape = ReplicatorShape::Grid3D;
    group.gridCount = {1000, 1000, 1000};
    EXPECT_FALSE(TryBuild());
    EXPECT_EQ(group.particleCount, 0);
}

TEST_F(Counts, OfTheEnginesGroupsAreEqualAndPairedByRank) {
    GroupSettings& other = settings.groups[1];
    other.enabled = settings.animationEnabled = true;
    // Builds the two groups and lists the partner of each particle in one of them. Groups and
    // counts are set again each time because a build can write to the settings.
    const auto partners = [&](int start) {
        settings.startGroup = 0;
        settings.finishGroup = 1;
        group.particleCount = 5;
        other.particleCount = 25;
        Build();
        std::vector<int32_t> list;
        for (const Particle& particle : particles[start]) list.push_back(particle.partner);
        return list;
    };

    settings.primaryOrder = {.mode = AnimationMode::ShapeOrder, .shapeOrderOffset = -1};
    // While the dual order is not set, both groups follow the primary one, so its offset cancels
    // out and each particle meets its own number.
    EXPECT_THAT(partners(0), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(particles[1].size(), 5);

    settings.dualOrder.mode = AnimationMode::ShapeOrder;
    // With an order of its own and no offset, the other group is ranked one place apart, so
    // particle 0 meets 4 and the rest meet the one before.
    EXPECT_THAT(partners(0), ElementsAre(4, 0, 1, 2, 3));

    settings.groupDirection = GroupDirection::Backwards;
    EXPECT_THAT(partners(1), ElementsAre(4, 0, 1, 2, 3));

    settings.particleCountFrom = ParticleCountFrom::FinishGroup;
    // The direction is still backwards here, yet the count is the 25 of finishGroup: it goes by
    // the setting and not by the way the animation runs.
    EXPECT_EQ(partners(0).size(), 25);
}

}  // namespace
}  // namespace voxtrel::test
