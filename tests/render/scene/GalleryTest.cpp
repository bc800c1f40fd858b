// Scenes that use many features at once, at the effect's gamma. They must render without an OpenGL
// error or a pixel that is not a number, and leave their pictures for people to judge.

#include <algorithm>
#include <cmath>

#include "foundation/images/PngFile.h"
#include "foundation/scene/Scene.h"
#include "render/scene/SceneTest.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

using enum ParametricKind;

// The constructor sets gamma, size, camera and two lights; a test then adds models and calls Show,
// often more than once. What a test changes in the request stays in force for its later pictures,
// so the order of the blocks matters.
class GalleryTest : public SceneTest {
protected:
    GalleryTest() {
        request.gamma = request.textureGamma = 2.2f;
        // Takes the channel that a default scene has, so that reflections and backgrounds have an
        // environment to show.
        scene.SetEnvironmentChannel(Scene().environment);
        SetSize(480, 270);
        LookFrom({-250, -450, -1200}, {0, 20, 0});
        AddLight(LightKind::Spot, {-600, -900, -500}, Float3(0.9f)).coneFeather = 0.4f;
        AddLight(LightKind::Ambient, {}, Float3(0.05f));
    }

    void Show(std::string_view name) {
        const Picture picture = Render(name);
        // One sum covers the four channels, since an infinity or a NaN in any of them makes the
        // sum non-finite too.
        EXPECT_TRUE(std::ranges::all_of(picture.pixels, [](const Rgba& p) {
            return std::isfinite(p[0] + p[1] + p[2] + p[3]);
        })) << name;
        // Fails for a picture of a single colour, which an empty render would give.
        EXPECT_GT(std::ranges::max(picture.pixels), std::ranges::min(picture.pixels)) << name;
    }

    void UseChecks(TextureChannel& channel) {
        Bitmap checks(64, 64);
        for (int i = 0; i < 64 * 64; ++i) {
            // Checks are 8 pixels wide and high. A row holds eight of them, an even number, so i /
            // 8 has the parity of the column and i / 512 adds that of the row. Pixel 0 gives 0 and
            // is dark, pixel 8 gives 1 and is light, and pixel 512, eight rows down, gives 64 + 1
            // and is light.
            const uint8_t light = (i / 8 + i / 512) % 2 ? 240 : 60;
            std::ranges::copy(std::array<uint8_t, 4>{light, light, light, 255},
                              checks.Pixel(i % 64, i / 64));
        }
        channel.path = folder.Write("checks.png", EncodePng(checks));
        channel.enabled = true;
    }

    /// A textured box, a chrome ball, a plastic ring and a glass ball, on a floor.
    SceneModel& PlaceStillLife() {
        // Positions and sizes are chosen to rest things on the floor at y = 100, with y growing
        // downward: the box reaches 20 + 80, the chrome ball -10 + 110 and the glass ball 40 + 60.
        // The floor is returned because a test may turn it into a mirror.
        SceneModel& box = Make(Box);
        UseChecks(MaterialOf(box).Channel(ChannelId::Diffuse));
        Place(box, {-280, 20, 60}, 80);

        SceneModel& chrome = Make(Sphere);
        MaterialOf(chrome).shaderType = ShaderType::Physical;
        MaterialOf(chrome).physical.reflectivity = 1;
        chrome.reflectMode = ReflectMode::Spherical;
        Place(chrome, {-40, -10, 0}, 110);

        SceneModel& ring = Make(Torus);
        MaterialOf(ring).shaderType = ShaderType::Physical;
        MaterialOf(ring).physical = {.diffuseColor{220, 50, 30}, .glossiness = 0.7f};
        Place(ring, {220, 65, 40}, 120);

        SceneModel& glass = Make(Sphere);
        MaterialOf(glass).diffuseColor = {60, 140, 255};
        MaterialOf(glass).specular = 1;
        MaterialOf(glass).forceOpacity = 0.5f;
        Place(glass, {60, 40, -220}, 60);
        return PlaceFloor(100);
    }

    // Lives as long as the fixture, because a channel refers to its texture by path and the file
    // must still be there when a test renders.
    TempFolder folder;
};

TEST_F(GalleryTest, StillLife) {
    SceneModel& floor = PlaceStillLife();
    EnableShadows();
    request.environmentInBackground = true;
    Show("still-life");

    request.ambientOcclusion.intensity = 4;
    request.requestBlock.sphericalReflections = request.requestBlock.mirrorReflections = true;
    floor.reflectMode = ReflectMode::MirrorSurface;
    floor.reflectOffset = {0, 1, 0};
    MaterialOf(floor).reflection.intensity = 0.4f;
    // The floor has been drawn once by now, so both the model and its material are marked as
    // changed for the new reflection settings.
    floor.changed = MaterialOf(floor).changed = true;
    Show("still-life-reflections");

    // Occlusion and reflections stay on from the picture before, so this one covers them in the
    // all-round projection too.
    request.equirectangular = true;
    LookFrom({0, -100, -350});
    Show("still-life-360");
}

TEST_F(GalleryTest, RayTraced) {
    PlaceStillLife();
    // Light 0 is the spot, which the constructor adds first; the ambient light follows it.
    request.lights[0].shadowDiffusion = 80;
    EnableShadows(/*rayTraced=*/true);
    request.ambientOcclusion.rayTraced = true;
    request.ambientOcclusion.intensity = request.ambientOcclusion.gamma = 1;
    request.ambientOcclusion.samples = request.shadow.rayTracedSamples = 3;
    Show("ray-traced");
}

TEST_F(GalleryTest, SpecialMaterials) {
    SceneModel& wax = Make(Torus);
    MaterialOf(wax).subsurface = {.enabled = true, .color{255, 120, 60}};
    Place(wax, {-300, 0, 0}, 130);
    SceneModel& glass = Make(Sphere);
    MaterialOf(glass).refraction.intensity = 1;
    Place(glass, {-50, 0, 0}, 100);
    for (const BlendMode mode : {BlendMode::Add, BlendMode::Screen}) {
        SceneModel& haze = MakeUnlit(Sphere, {40, 160, 220});
        MaterialOf(haze).blendMode = mode;
        // The two balls have a radius of 80 but stand 100 apart, so they overlap from x = 190 to
        // 250 and the two blend modes also meet each other.
        Place(haze, {mode == BlendMode::Add ? 170.0f : 270.0f, 0, 0}, 80);
    }
    SceneModel& floor = PlaceFloor(100);
    EnableShadows();
    request.supersampling = 2;
    request.requestBlock.fogColor = {0.5f, 0.6f, 0.7f, 1};
    // The camera stands about 1300 from the middle of the scene, so fog that starts at 1200 sets
    // in around the models and thickens behind them.
    request.requestBlock.fogStart = 1200;
    request.requestBlock.fogEnd = 2000;
    Show("special-materials");

    // Clears the fog, alpha included, before the environment is shown behind the matte floor.
    request.requestBlock.fogColor = {};
    request.environmentInBackground = true;
    MaterialOf(floor).matteShadow = MaterialOf(floor).changed = true;
    Show("matte-shadow");
}

TEST_F(GalleryTest, PolygonModesAndDraft) {
    PlaceStillLife();
    request.polygonMode = PolygonMode::Wireframe;
    Show("wireframe");
    request.polygonMode = PolygonMode::PointCloud;
    Show("points");
    // Leaves the point cloud again, so that the draft picture shows shaded surfaces.
    request.polygonMode = PolygonMode::Normal;
    request.draft = true;
    Show("draft");
}

TEST_F(GalleryTest, Deformers) {
    SceneModel& column = Make(Box);
    // A bend or twist moves vertices, so the column needs many rows along y to curve smoothly.
    column.parametric.box = {.size{0.4f, 1, 0.4f}, .segments{8, 32, 8}};
    // The normals have to be made anew from the deformed faces; those of the straight box would
    // shade it wrongly.
    column.normals = NormalsMode::Dynamic;
    SceneModel& ball = Make(Sphere);
    ball.subdivisionLevel = 2;
    ball.normals = NormalsMode::Dynamic;
    ball.normalThreshold = 80;

    // Entries refer to their model instead of copying it. Deform settings belong to the placed
    // mesh, so one column and one ball can each appear in three shapes.
    const std::pair<SceneModel&, DeformParams> deformed[] = {
        {column, {.twistEnabled = true, .twistRotate{0, 1.5f, 0}}},
        {column, {.bendEnabled = true, .bendAxis = BendAxis::Y, .bendAngle = 2}},
        {column, {.taperEnabled = true, .taperAmount = -0.7f, .taperCurve = 0.3f}},
        {ball, {.fractalEnabled = true, .fractal = 0.5f, .fractalScale = 1.5f, .fractalMax = 1}},
        {ball,
         {.displaceEnabled = true,
          .cellularNoiseIntensity = 0.4f,
          .cellularNoiseScale = 3,
          .cellularNoiseJitter = 1,
          .noiseMinMax{0, 1},
          .noiseExpansionOffset = -0.3f}},
        {ball,
         {.displaceEnabled = true,
          .perlinNoiseIntensity = 0.5f,
          .perlinNoiseScale = 2,
          .perlinNoiseRoughness = 0.3f,
          .perlinNoisePeaks = 1,
          .noiseMinMax{0, 1},
          .noiseExpansionOffset = -0.3f}},
    };
    for (int i = 0; const auto& [model, deform] : deformed) {
        // Three to a row, with columns at x = -330, -110 and 110 and rows at y = -110 and 120.
        // Entry 4, for example, lands at (-110, 120). The embossed ball below takes the free place
        // at x = 330.
        const Float3 position(float(i % 3) * 220 - 330, float(i / 3) * 230 - 110, 0);
        MeshDrawState& mesh = Place(model, position, 95).meshes[0];
        mesh.deform = deform;
        mesh.deform.deformEnabled = true;
        ++i;
    }

    SceneModel& embossed = Make(Sphere);
    embossed.subdivisionLevel = 3;
    // This ball uses no deformer: its displacement map alone moves the surface, and the finer
    // subdivision gives the edges of the checks enough vertices.
    UseChecks(MaterialOf(embossed).displacement.channel);
    MaterialOf(embossed).displacement.channel.amount = 0.15f;
    Place(embossed, {330, 0, 0}, 95);
    LookFrom({0, -200, -1300});
    Show("deformers");
}

TEST_F(GalleryTest, PreviewOverlays) {
    request.nearPlane = 0.01f;
    request.farPlane = 2000;
    // The size is the same as before, but the near and far planes are new, so the call is repeated
    // before the camera is placed.
    SetSize(480, 270);
    LookFrom({4, -3.5f, -7}, {0, -0.3f, 0});
    Place(Make(Torus), {0, -0.4f, 0}, 1);

    request.grid = request.gizmo = request.markers = true;
    // The same offset as the ring's, so that the gizmo sits on the model.
    request.selectionMatrix = Matrix4::Translation({0, -0.4f, 0});
    request.previewBoxes = {
        {PreviewBox::Kind::WorldSpace, {-1, -0.8f, -1}, {1, 0, 1}, {}, {11, 191, 243, 255}}};
    request.previewMarkers = {
        {PreviewMarker::Type::MirrorSurface, Matrix4::Translation({-2.4f, 0, 0})},
        {PreviewMarker::Type::Spherical, Matrix4::Translation({2, -1, 1})}};
    for (const char* tool : {"pivot", "move", "rotate", "scale"}) {
        Show(std::string("overlay-") + tool);
        // Starting from 0, the tools shown are 0, 1, 2 and 3. The step after 3 gives 3 % 3 + 1 =
        // 1, which is the tool left active for the front view.
        request.activeTool = TransformTool(int(request.activeTool) % 3 + 1);
    }

    request.highlightedHandles = {1, 1, 0};
    request.previewView = PreviewViewKind::Front;
    request.camera.orthographicZoom = 6;
    // The view is 6 units wide and, at 480 by 270, 6 * 270 / 480 = 3.375 high; the scale maps half
    // of each to 1.
    request.camera.projection =
        Matrix4::Scale({2 / 6.0f, 2 / 3.375f, -0.001f}).SetTranslation({0, 0, -1});
    LookFrom({0, 0, -6});
    Show("overlay-front");

    // Seen along z, the handles that move along z are hidden.
    const std::optional<GizmoLayout> gizmo = scene.GetActiveGizmo();
    ASSERT_TRUE(gizmo);
    std::vector<bool> visible;
    for (const GizmoLayout::Handle& handle : gizmo->handles) visible.push_back(handle.visible);
    EXPECT_EQ(visible, (std::vector{true, true, false, false, true, false}));
    // The handle reaches a fifth of the view's width, 1.2 units at a zoom of 6. The selection lies
    // at x = 0 and so adds nothing.
    EXPECT_NEAR(gizmo->placement.TransformPoint(gizmo->handles[0].max).x, 0.2f * 6, 1e-4);
}

// Lines and the corner brackets' degenerate triangles are no surfaces to draw as wire.
TEST_F(GalleryTest, TheGuidesLookTheSameWhenTheSceneIsShownAsWire) {
    request.nearPlane = 0.01f;
    request.farPlane = 2000;
    request.grid = request.gizmo = request.markers = true;
    request.activeTool = TransformTool::Move;
    request.previewBoxes = {
        {PreviewBox::Kind::WorldSpace, {-1, -0.8f, -1}, {1, 0, 1}, {}, {11, 191, 243, 255}}};
    request.previewMarkers = {
        {PreviewMarker::Type::MirrorSurface, Matrix4::Translation({-2.4f, 0, 0})}};
    request.previewView = PreviewViewKind::Front;
    request.camera.orthographicZoom = 6;
    request.camera.projection =
        Matrix4::Scale({2 / 6.0f, 2 / 3.375f, -0.001f}).SetTranslation({0, 0, -1});
    LookFrom({0, 0, -6});

    // No model is placed, so the picture holds nothing but guides and must match pixel for pixel
    // in both modes.
    const Picture shaded = Render();
    request.polygonMode = PolygonMode::Wireframe;
    const Picture wire = Render("guides-as-wire");
    EXPECT_EQ(wire.pixels, shaded.pixels);
}

}  // namespace
}  // namespace voxtrel::test
