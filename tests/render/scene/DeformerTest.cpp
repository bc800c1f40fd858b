/*
 * Deforms a thin column and judges the outcome by rendered pixels, by the number of geometry
 * buffers built and, in one test, by reading a deformed buffer back. The fixture places the column
 * before each test; the tests then change the deform settings of its first draw item and render
 * again. Builds are counted by a shared serial, so nothing else may take one between the two
 * readings. The last test passes the scene by and calls the deformer on a small handmade quad.
 */
#include "render/scene/deform/Deformer.h"
#include "foundation/images/PngFile.h"
#include "render/gl/FullScreenQuad.h"
#include "render/gpumodel/GpuModel.h"
#include "render/scene/SceneTest.h"
#include "render/scene/draw/ModelBuffers.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

class DeformerTest : public SceneTest {
protected:
    /// A column from -300 to 300 along y, 200 wide and 20 deep.
    DeformerTest() : column(MakeUnlit(ParametricKind::Box, kRed)) {
        column.parametric.box = {.size{1 / 3.0f, 1, 1 / 30.0f}, .segments{2, 24, 1}, .chamfer = 0};
        Place(column, {}, 300);
    }

    DeformParams& Deform() { return items[0].meshes[0].deform; }
    bool Covers(Float3 point) { return At(Render(), point)[3] > 0.5f; }

    /// Each buffer that is built takes a serial.
    uint64_t CountBuilds() {
        // Reading the serial takes one as well. If this gives 7 and the render builds two buffers,
        // they take 8 and 9, the next reading gives 10, and 10 - 7 - 1 = 2.
        const uint64_t before = NextGeometrySerial();
        Render();
        return NextGeometrySerial() - before - 1;
    }

    SceneModel& column;
};

// The points follow from the column's half width of 100. A taper of 1 widens it to about 193 at y
// = 280, past 170. The bend puts (170, 190) on the arc's middle line, 191 from its centre, while
// (-50, 280) is 369 away. Without an angle the column stays straight, so the same two points
// change roles.
TEST_F(DeformerTest, EachDeformerMovesTheOutlineAsItsFormulaSays) {
    struct Case {
        const char* name;
        DeformParams deform;
        Float3 covered;
        Float3 uncovered;
    };
    // Bent through half a turn, the column is an arc of radius 600 / pi around (191, 0).
    const Case cases[] = {
        {"none", {}, {80, 280, 0}, {120, 0, 0}},
        {"twist", {.twistEnabled = true, .twistRotate{0, kPi / 2, 0}}, {80, 0, 0}, {60, 270, 0}},
        {"taper", {.taperEnabled = true, .taperAmount = 1}, {170, 280, 0}, {130, -280, 0}},
        {"bend",
         {.bendEnabled = true, .bendAxis = BendAxis::Y, .bendAngle = kPi},
         {170, 190, 0},
         {-50, 280, 0}},
        {"no angle", {.bendEnabled = true, .bendAxis = BendAxis::Y}, {-50, 280, 0}, {170, 190, 0}},
    };
    for (const Case& c : cases) {
        Deform() = c.deform;
        // The cases leave this switch off, and the assignment above would overwrite it if it were
        // set earlier.
        Deform().deformEnabled = true;
        EXPECT_TRUE(Covers(c.covered)) << c.name;
        EXPECT_FALSE(Covers(c.uncovered)) << c.name;
    }
}

TEST_F(DeformerTest, ABufferIsSharedAndRebuiltOnlyWhenItsShapeChanges) {
    EXPECT_EQ(CountBuilds(), 0u);
    Deform() = {.deformEnabled = true, .twistEnabled = true, .twistRotate{0, 1, 0}};
    // Another place and scale, but the same shape: both items must share one buffer.
    Place(column, {300, 0, 0}, 100).meshes[0].deform = Deform();
    EXPECT_EQ(CountBuilds(), 1u);
    EXPECT_EQ(CountBuilds(), 0u);

    Deform().twistRotate.y = 2;
    EXPECT_EQ(CountBuilds(), 1u);
    column.meshes.push_back(std::make_unique<SceneMesh>(&column));
    // The switch belongs to the model, which both items draw, so neither is deformed any more.
    column.meshes[0]->deformation = MeshSwitch::Off;
    EXPECT_EQ(CountBuilds(), 0u);
}

TEST_F(DeformerTest, AMapDisplacesWithoutAnyDeformerAndFollowsItsAmount) {
    const TempFolder folder;
    Bitmap white(1, 1);
    white.pixels.assign(4, 255);
    TextureChannel& map = MaterialOf(column).displacement.channel;
    map.path = folder.Write("white.png", EncodePng(white));
    map.enabled = true;
    request.outputPass = OutputPass::ZDepth;
    request.zDepthEnd = kCameraDistance;

    for (const float amount : {0.5f, 1.0f}) {
        map.amount = amount;
        // The map moves the front face by its amount in model units, here scaled by 300: at 0.5
        // the distance is 990 - 150 = 840.
        EXPECT_NEAR(At(Render(), {})[0], (990 - 300 * amount) / kCameraDistance, 0.002f);
    }
    // The loop's last render has already built the buffer for amount 1.
    EXPECT_EQ(CountBuilds(), 0u);
}

// A quad whose texture runs right to left, so that its tangents are left-handed.
ModelData MirroredQuad() {
    constexpr Float3 kUp{0, 0, 1};
    ModelData model;
    model.vertices = {{{-1, -1, 0}, {1, 0}, kUp},
                      {{1, -1, 0}, {0, 0}, kUp},
                      {{1, 1, 0}, {0, 1}, kUp},
                      {{-1, 1, 0}, {1, 1}, kUp}};
    model.meshes.emplace_back().groups = {{0, {{0, 1, 2}, {0, 2, 3}}}};
    model.Normalize();
    return model;
}

TEST_F(DeformerTest, ATwistAfterADisplacementKeepsTheMeshsHandedness) {
    GpuModel model(&renderer);
    model.Build(MirroredQuad(), {});
    ASSERT_TRUE(model.normalGroups.empty());

    const FullScreenQuad quad;
    Deformer deformer(quad);
    DeformKey key{.deform = {.deformEnabled = true,
                             .twistEnabled = true,
                             .displaceEnabled = true,
                             .twistRotate{0, 0.5f, 0}},
                  .deforming = true,
                  .deformScale = Float3(1),
                  .modelFlip = Float3(1)};
    MeshDrawState state;
    state.deform = key.deform;
    state.InvertDeformFrames();

    const GLBuffer buffer = deformer.Deform(model, model.meshes.at(0).groups.at(0), key, state, {});
    const MappedBuffer corners(buffer.Name());
    ASSERT_TRUE(corners);
    // Two triangles give six corners, as the buffer shares no vertices. The tangent follows u
    // toward -x, and the normal is +z; their cross product is -y, while v grows toward +y, so the
    // sign must be -1.
    for (const ModelVertex& corner : corners.As<const ModelVertex>().first(6)) {
        EXPECT_EQ(corner.tangent.w, -1.0f);
    }
}

}  // namespace
}  // namespace voxtrel::test
