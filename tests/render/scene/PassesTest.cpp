/*
 * Renders small scenes and compares single pixels with values worked out by hand from geometry,
 * light and blending. A test places models, adds lights, sets the request and renders; it then
 * looks up the pixel onto which a point of the scene falls. Many tests render again after changing
 * one setting, and what was set before stays in force. Others look past the picture, at the ray
 * tracer's meshes, the picked model, the loaded textures or a restart of the renderer. Lengths are
 * scene units, with y growing downward and the default camera looking along +z.
 */
#include <algorithm>
#include <filesystem>

#include "foundation/images/PngFile.h"
#include "render/raytracer/RayTracer.h"
#include "render/scene/SceneTest.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

using enum ParametricKind;
using PassesTest = SceneTest;

// Background of a composite picture: no colour and no coverage. Some other passes have an opaque
// background instead.
constexpr Rgba kNothing{0, 0, 0, 0};
constexpr Rgba kPureRed{1, 0, 0, 1};
constexpr Rgba kPureGreen{0, 1, 0, 1};
constexpr Rgba kPureBlue{0, 0, 1, 1};
// About five steps of an 8-bit channel.
constexpr float kTolerance = 0.02f;

TEST_F(PassesTest, AMatteSphereFollowsTheCosineLaw) {
    SceneModel& ball = Make(Sphere);
    ball.parametric.sphere.segments = 24;
    Place(ball, {}, 300);
    const Float3 toLight = AddLight(LightKind::Parallel, {-500, -500, -700}).direction;

    const Picture picture = Render();
    // The directions face both the camera and the light, so no cosine is clamped at zero. For (0,
    // 0, -1) the light at (-500, -500, -700) gives 700 / 995 = 0.70.
    for (const Float3 direction : {Float3(0, 0, -1), {-1, -1, -2}, {1, 0, -2}, {0, 1, -3}}) {
        const Float3 normal = Normalized(direction);
        EXPECT_NEAR(At(picture, normal * 300)[0], Dot(normal, toLight), kTolerance);
    }
    EXPECT_TRUE(IsNear(picture.At(0, 0), kNothing));
}

TEST_F(PassesTest, EveryLightCastsItsShadowWhereGeometrySays) {
    PlaceFloor(0);
    SceneModel& ball = Make(Sphere);
    Place(ball, {0, -200, 0}, 60);
    LookFrom({0, -900, -900});
    request.outputPass = OutputPass::Shadows;

    for (const bool rayTraced : {false, true}) {
        for (const LightKind kind : {LightKind::Parallel, LightKind::Spot, LightKind::Point}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", traced " << rayTraced);
            request.lights.clear();
            AddLight(kind, {-500, -800, 0});
            EnableShadows(rayTraced);

            // Parallel light falls 800 while it moves 500 sideways, so a ball 200 above the floor
            // casts its shadow at 200 * 500 / 800 = 125. From a point, the ray through the ball
            // falls 600 for 500 sideways and reaches the floor at 800 * 500 / 600 - 500 = 167.
            const Float3 shadow(kind == LightKind::Parallel ? 125 : 167, 0, 0);
            const Picture picture = Render();
            EXPECT_LT(At(picture, shadow)[0], 0.1f);
            // The mirrored point lies on the light's side of the ball and must stay bright, or a
            // floor that is dark everywhere would pass.
            EXPECT_GT(At(picture, -shadow)[0], 0.9f);
            EXPECT_TRUE(IsNear(picture.At(0, 0), {1, 1, 1, 1}));
        }
    }

    // The loop ends with a traced point light, for which the shadow lay at 167.
    MaterialOf(ball).castShadow = false;
    EXPECT_GT(At(Render(), {167, 0, 0})[0], 0.9f);
}

TEST_F(PassesTest, TransparencySamplesSmoothTheTracedShadowOfATranslucentBall) {
    PlaceFloor(0);
    SceneModel& ball = Make(Sphere);
    Place(ball, {0, -200, 0}, 60);
    MaterialOf(ball).forceOpacity = 0.5f;
    LookFrom({0, -900, -900});
    request.outputPass = OutputPass::Shadows;
    request.rayTransparency = RayTransparency::Sample;
    AddLight(LightKind::Point, {-500, -800, 0});
    EnableShadows(/*rayTraced=*/true);

    // Light that passes the ball crosses its surface twice.
    const auto shadow = [&](int32_t samples) {
        request.transparencySamples = samples;
        const Picture picture = Render();
        std::vector<float> values;
        // Takes 25 points, 4 apart, around the middle of the shadow, so that noise shows as a
        // difference between neighbours.
        for (int dx = -8; dx <= 8; dx += 4) {
            for (int dz = -8; dz <= 8; dz += 4) {
                values.push_back(At(picture, {167.0f + dx, 0, float(dz)})[0]);
            }
        }
        return values;
    };
    const auto spread = [](const std::vector<float>& values) {
        return std::ranges::max(values) - std::ranges::min(values);
    };
    // A single sample is noisy; without this check the next one could pass although the sample
    // count had no effect.
    EXPECT_GE(spread(shadow(1)), 0.25f);
    const std::vector<float> smooth = shadow(50);
    EXPECT_LT(spread(smooth), 0.15f);
    // Half of the light passes at each of the two crossings: 0.5 * 0.5 = 0.25.
    for (const float value : smooth) EXPECT_NEAR(value, 0.25f, 0.1f);
}

TEST_F(PassesTest, EachPointLightCastsItsOwnShadow) {
    PlaceFloor(0);
    Place(Make(Sphere), {0, -200, 0}, 60);
    LookFrom({0, -900, -900});
    AddLight(LightKind::Point, {-500, -800, 0}, {1, 0, 0});
    AddLight(LightKind::Spot, {0, -800, 0}, {0, 1, 0});
    AddLight(LightKind::Point, {500, -800, 0}, {0, 0, 1});
    EnableShadows();

    // Each shadow lacks only its own light's colour.
    const Picture picture = Render("point-shadows");
    // The red light stands on the left, so its shadow falls on the right, and the blue one's the
    // other way round. The distance of 167 follows from the same heights as above.
    const Rgba& fromRed = At(picture, {167, 0, 0});
    const Rgba& fromBlue = At(picture, {-167, 0, 0});
    EXPECT_LT(fromRed[0], 0.05f);
    EXPECT_GT(fromRed[2], 0.5f);
    EXPECT_LT(fromBlue[2], 0.05f);
    EXPECT_GT(fromBlue[0], 0.5f);
    EXPECT_GT(std::min(fromRed[1], fromBlue[1]), 0.5f);

    // The spot looks straight down, where no up vector can be crossed with its beam.
    const Rgba& fromGreen = At(picture, {});
    EXPECT_LT(fromGreen[1], 0.05f);
    EXPECT_GT(std::min(fromGreen[0], fromGreen[2]), 0.5f);
}

TEST_F(PassesTest, APointLightLeavesAnOpenSurfaceEvenlyLit) {
    PlaceFloor(100);
    LookFrom({-250, -450, -1200});
    AddLight(LightKind::Point, {0, -300, 500});
    // Has to be rendered before shadows are switched on, as the reference for the comparison.
    const Picture unshadowed = Render();

    // Its samples fall nearer the light and farther, and on other faces of the cube.
    EnableShadows();
    const Picture shadowed = Render();
    float largest = 0;
    for (size_t i = 0; i < shadowed.pixels.size(); ++i) {
        largest = std::max(largest, std::abs(shadowed.pixels[i][0] - unshadowed.pixels[i][0]));
    }
    // Nothing stands on the floor, so a difference could come only from the surface shadowing
    // itself.
    EXPECT_LT(largest, 0.02f);
}

TEST_F(PassesTest, OnlyTheFirstEightLightsAreTraced) {
    PlaceFloor(100);
    for (int i = 0; i < 10; ++i) AddLight(LightKind::Point, {0, -800, 0}, Float3(0.1f));
    EnableShadows(/*rayTraced=*/true);
    request.shadow.rayTracedLightCount = 8;
    // The lights hang straight above the point, so each adds its full 0.1. Eight give 0.8, while
    // all ten would give 1.
    EXPECT_NEAR(At(Render(), {0, 100, 0})[0], 0.8f, kTolerance);
}

TEST_F(PassesTest, TheRayTracerGetsAModelOnlyWhenNeededAndLosesItWithTheModel) {
    const RayTracer& tracer = *renderer.GetUsableRayTracer();
    // The serial is copied now, because the model is released later in the test and the tracer is
    // asked about it even then.
    const uint64_t serial = Place(Make(Star), {}, 100).gpuModel->serial;
    AddLight(LightKind::Point, {0, -800, 0});
    Render();
    // Drawing without traced shadows must not cost the tracer a mesh.
    EXPECT_FALSE(tracer.HasMesh(serial));

    EnableShadows(/*rayTraced=*/true);
    Render();
    EXPECT_TRUE(tracer.HasMesh(serial));

    // The release needs the pointer that the item holds, so it comes before the items are cleared.
    scene.GetModelCache().ReleaseGpuModel(items.back().gpuModel);
    items.clear();
    Render();
    EXPECT_FALSE(tracer.HasMesh(serial));
}

TEST_F(PassesTest, AmbientOcclusionDarkensACornerOnWhite) {
    PlaceFloor(100);
    Place(Make(Box), {}, 100);
    LookFrom({0, -500, -900});
    request.outputPass = OutputPass::AmbientOcclusion;
    for (const bool rayTraced : {false, true}) {
        request.ambientOcclusion.rayTraced = rayTraced;
        // The two methods read intensity and sample count on different scales, so each gets its
        // own values.
        request.ambientOcclusion.intensity = rayTraced ? 1 : 4;
        request.ambientOcclusion.samples = rayTraced ? 6 : 36;
        const Picture picture = Render(rayTraced ? "occlusion-traced" : "occlusion");
        // The box's front face stands at z = -100. The first point is on the floor 12 in front of
        // it, in the corner; the second is 280 away, in the open.
        EXPECT_LT(At(picture, {0, 100, -112})[0], At(picture, {0, 100, -380})[0] - 0.1f)
            << rayTraced;
        EXPECT_TRUE(IsNear(picture.At(0, 0), {1, 1, 1, 1}));
    }
}

TEST_F(PassesTest, AMirrorAndABallShowTheirNeighbour) {
    request.requestBlock.mirrorReflections = request.requestBlock.sphericalReflections = true;
    Place(MakeUnlit(Sphere, kRed), {-150, -120, 0}, 70);
    SceneModel& floor = PlaceFloor(0);
    floor.reflectMode = ReflectMode::MirrorSurface;
    MaterialOf(floor).reflection.intensity = 1;
    SceneModel& ball = Make(Sphere);
    ball.reflectMode = ReflectMode::Spherical;
    MaterialOf(ball).reflection.intensity = 1;
    Place(ball, {100, -220, 0}, 100);
    LookFrom({0, -400, -1000});

    // The ball shows its neighbour where its normal halves the angle between that and the camera.
    const Float3 centre(100, -220, 0);
    // A mirror direction has equal angles to both sides, so the sum of the two unit vectors points
    // along the normal. Scaled by the radius of 100, it gives the point to look at.
    const Float3 normal = Normalized(Normalized(Float3(-150, -120, 0) - centre) +
                                     Normalized(request.camera.eyePosition - centre));
    const Picture picture = Render("reflections");
    // The floor at y = 0 mirrors the red ball from y = -120 to 120. The point at 130 lies behind
    // the floor's surface but falls on the pixel where that image appears; the one at 300 is well
    // outside it.
    EXPECT_TRUE(IsNear(At(picture, {-150, 130, 0}), kPureRed, 0.1f));
    EXPECT_TRUE(IsNear(At(picture, centre + normal * 100), kPureRed, 0.1f));
    EXPECT_LT(At(picture, {-150, 300, 0})[0], 0.1f);

    request.requestBlock.mirrorReflections = false;
    EXPECT_LT(At(Render(), {-150, 130, 0})[0], 0.1f);
}

TEST_F(PassesTest, SurfacesBlendOverWhatLiesBehindThem) {
    SceneModel& front = MakeUnlit(Box, {0, 255, 128});
    // Listed first although it is nearer, so the results below also need translucent surfaces to
    // be drawn after opaque ones.
    Place(front, {0, 0, -200}, 100);
    Place(MakeUnlit(Box, {255, 0, 128}), {}, 100);

    // Blue shows the modes apart, as both boxes have half of it: Normal keeps 0.5, Add gives 0.5 +
    // 0.5 = 1, and Screen gives 1 - 0.5 * 0.5 = 0.75. At an opacity of 0.25, a quarter of the
    // front's green joins three quarters of the red behind.
    const std::tuple<BlendMode, float, Rgba> cases[] = {
        {BlendMode::Normal, 1, {0, 1, 0.5f, 1}},
        {BlendMode::Normal, 0.25f, {0.75f, 0.25f, 0.5f, 1}},
        {BlendMode::Normal, 0, {1, 0, 0.5f, 1}},
        {BlendMode::Add, 1, {1, 1, 1, 1}},
        {BlendMode::Screen, 1, {1, 1, 0.75f, 1}},
    };
    for (const auto& [mode, opacity, expected] : cases) {
        MaterialOf(front).blendMode = mode;
        MaterialOf(front).forceOpacity = opacity;
        MaterialOf(front).changed = true;
        EXPECT_TRUE(IsNear(At(Render(), {}), expected, kTolerance)) << int(mode) << " " << opacity;
    }

    // The front box still has the Screen mode of the last case; this pass shows its own colour,
    // without what lies behind.
    request.outputPass = OutputPass::BlendMode;
    EXPECT_TRUE(IsNear(At(Render(), {}), {0, 1, 0.5f, 1}, kTolerance));
}

TEST_F(PassesTest, DepthSortingDrawsTranslucentModelsFromTheBack) {
    SceneModel& red = MakeUnlit(Box, kRed);
    SceneModel& green = MakeUnlit(Box, kGreen);
    for (const auto& [model, z] : {std::pair(&red, -200.0f), {&green, 0}, {&red, 200}}) {
        DrawItem& item = Place(*model, {0, 0, z}, 50);
        // The larger key is drawn first, so the distance along the view serves as the key.
        item.sortKey = z;
        item.meshes[0].tint.w = 0.5f;
    }
    // In list order the nearest box comes first and its depth hides the other two, which leaves
    // one layer of 0.5.
    EXPECT_NEAR(At(Render(), {})[3], 0.5f, kTolerance);
    request.renderOrder = RenderOrder::DepthSorted;
    // From the back, red covers 0.5; green over it leaves 0.25 red and 0.5 green; red again gives
    // 0.625 red and 0.25 green. Coverage is 0.875, and dividing by it yields 5/7 and 2/7.
    EXPECT_TRUE(IsNear(At(Render(), {}), {5 / 7.0f, 2 / 7.0f, 0, 0.875f}, kTolerance));
}

TEST_F(PassesTest, ABlendTargetIsLaidOverByItsRatio) {
    DrawItem& item = Place(MakeUnlit(Box, kRed), {}, 100);
    item.secondaryModel = &MakeUnlit(Box, kBlue);
    item.meshes[0].blendRatio = 0.25f;
    // Three quarters of the red remain under one quarter of blue.
    constexpr Rgba kBlend{0.75f, 0, 0.25f, 1};
    EXPECT_TRUE(IsNear(At(Render(), {}), kBlend, kTolerance));

    // The target's points lie where the first material's do, and must still be laid over them.
    request.polygonMode = PolygonMode::PointCloud;
    // With several samples, the edge of a point would mix with the background and miss the exact
    // blend.
    request.multisampleCount = 0;
    const Picture points = Render();
    const auto drawn = [](const Rgba& pixel) { return pixel[3] > 0; };
    // Without this the loop below would also pass for an empty picture.
    EXPECT_GT(std::ranges::count_if(points.pixels, drawn), 4);
    for (const Rgba& pixel : points.pixels) {
        if (drawn(pixel)) {
            EXPECT_TRUE(IsNear(pixel, kBlend, kTolerance));
        }
    }
}

TEST_F(PassesTest, MirroredAndFlippedCopiesAreLitFromOutside) {
    SceneModel folder(SourceType::GroupFolder);
    // Mirroring on three axes makes eight copies of the one ball.
    folder.symmetry = {true, true, true};
    SceneModel& ball = Make(Sphere);
    ball.parent = &folder;
    Place(ball, {200, 90, 300}, 35);
    // The light is at the camera, so the middle of a ball facing the viewer is almost fully lit,
    // and normals turned inward would leave it dark.
    AddLight(LightKind::Point, request.camera.eyePosition);

    for (const auto& [flipped, twoSided] : {std::pair(false, true), {true, true}, {false, false}}) {
        ball.flip[0] = flipped;
        MaterialOf(ball).twoSidedLighting = twoSided;
        ball.changed = MaterialOf(ball).changed = true;
        const Picture picture = Render("mirrored");
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the signs: 7 is the ball as placed, and 0 the copy mirrored on
            // all axes.
            const Float3 centre(i & 1 ? 200 : -200, i & 2 ? 90 : -90, i & 4 ? 300 : -300);
            EXPECT_GT(At(picture, centre)[0], 0.9f) << i << " " << flipped << " " << twoSided;
        }
    }
}

TEST_F(PassesTest, SupersampledTilesOfUnequalWidthMeetWithoutSeams) {
    SetSize(1001, 24);
    // Larger than the view, so that the flat front face fills the frame and a gap between tiles
    // cannot pass for background.
    Place(Make(Box), {}, {1000, 1000, 1});
    request.outputPass = OutputPass::ZDepth;
    request.zDepthStart = 990;
    request.zDepthEnd = 1070;
    // One sample per pixel, for a plain picture whose depths are not averages.
    request.multisampleCount = 0;
    const Picture plain = Render();

    request.supersampling = 4;
    const Picture tiled = Render();
    float largest = 0;
    for (size_t i = 0; i < plain.pixels.size(); ++i) {
        // The last term counts missing coverage, so a seam that is merely transparent is caught as
        // well as one with a wrong depth.
        largest = std::max(
            {largest, std::abs(tiled.pixels[i][0] - plain.pixels[i][0]), 1 - tiled.pixels[i][3]});
    }
    // At the frame's edge, one pixel to the side is 0.003 deeper.
    EXPECT_LT(largest, 0.0015f);
}

TEST_F(PassesTest, AWireframeIsOpenEvenWhereTheFrameCutsIt) {
    PlaceFloor(100);
    AddLight(LightKind::Ambient, {});
    LookFrom({-250, -450, -1200});
    request.polygonMode = PolygonMode::Wireframe;
    request.outputPass = OutputPass::Composite;
    const auto covered = [](const Picture& picture) {
        return std::ranges::count_if(picture.pixels, [](const Rgba& p) { return p[3] > 0.5f; });
    };
    const Picture picture = Render();
    EXPECT_GT(covered(picture), 100);
    // Lines cover little. A triangle filled in, or closed along the frame where it is clipped,
    // would push the share above a tenth.
    EXPECT_LT(covered(picture), std::ssize(picture.pixels) / 10);

    request.outputPass = OutputPass::Wireframe;
    // The wireframe pass has an opaque black background, unlike the composite one.
    EXPECT_TRUE(IsNear(Render().At(0, 0), {0, 0, 0, 1}));
}

TEST_F(PassesTest, A360DegreeImageShowsWhatLiesAllAround) {
    SetSize(128, 64);
    LookFrom({0, 0, 0}, {0, 0, 1});
    Place(MakeUnlit(Sphere, kRed), {500, 0, 0}, 100);
    Place(MakeUnlit(Sphere, kGreen), {0, -500, 0}, 100);
    SceneModel& added = MakeUnlit(Sphere, kBlue);
    // An additive surface over nothing must still come out with full coverage, as the check on
    // blue demands.
    MaterialOf(added).blendMode = BlendMode::Add;
    Place(added, {0, 0, 500}, 100);
    request.equirectangular = true;

    // As for the camera, which looks toward the blue ball, the red one lies to its right.
    const Picture picture = Render();
    // The width of 128 stands for a full turn, so 32 pixels are 90 degrees. The view direction
    // lies at x = 32, the right at 64 and the back, where nothing stands, at 96. The top row looks
    // straight up, so any x finds the green ball.
    EXPECT_TRUE(IsNear(picture.At(64, 32), kPureRed, kTolerance));
    EXPECT_TRUE(IsNear(picture.At(10, 0), kPureGreen, kTolerance));
    EXPECT_TRUE(IsNear(picture.At(32, 32), kPureBlue, kTolerance));
    EXPECT_TRUE(IsNear(picture.At(96, 32), kNothing));
}

TEST_F(PassesTest, PickingNamesTheMeshUnderAPixel) {
    SceneModel& box = Make(Box);
    // Must not keep the boxes from being picked.
    MaterialOf(box).invisibleToAoAndGlow = true;
    Place(box, {-200, -100, 0}, 50).meshes[0].pickingId = 7;
    Place(box, {200, 100, 0}, 50).meshes[0].pickingId = 9;
    Render();
    // The picture just rendered carries no picking data, because picking was off; it has to be
    // switched on before the render that is asked.
    EXPECT_FALSE(scene.PickModelAt(PixelOf({200, 100, -50})));

    renderer.picking = true;
    Render();
    const std::optional<PickedModel> picked = scene.PickModelAt(PixelOf({200, 100, -50}));
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->pickingId, 9);
    // The point is on the front face, 50 before the centre, so the depth is checked along with the
    // pixel.
    EXPECT_LT(Length(picked->position - Float3(200, 100, -50)), 1);
    // The origin lies between the two boxes, and nothing is there to pick.
    EXPECT_FALSE(scene.PickModelAt(PixelOf({})));
}

TEST_F(PassesTest, AChannelTakesItsOwnersLayerOrElseTheFileAsItIsNow) {
    const TempFolder folder;
    const auto writeTexture = [&](std::vector<uint8_t> color) {
        Bitmap bitmap(1, 1);
        bitmap.pixels = std::move(color);
        return folder.Write("color.png", EncodePng(bitmap));
    };
    SceneModel& box = Make(Box);
    TextureChannel& diffuse = MaterialOf(box).Channel(ChannelId::Diffuse);
    diffuse = {.path = writeTexture({255, 0, 0, 255}), .hostLayer = 2, .enabled = true};
    Place(box, {-150, 0, 0}, 100);
    // The owner's tag and the channel's layer number together name the custom texture, here 1 and
    // 2. The other box has no such owner and falls back to the file.
    Place(box, {150, 0, 0}, 100).ownerTag = 1;
    AddLight(LightKind::Ambient, {});

    // An upload reads its bytes in another order than the PNG: the same four values give red in
    // the file and blue here.
    uint8_t blue[] = {255, 0, 0, 255};
    TextureSlot layer;
    renderer.UploadWorldTexture({1, 1, 1, sizeof blue, blue}, layer);
    scene.SetCustomTexture(1, 2, layer, "Blue");
    const Picture picture = Render();
    EXPECT_TRUE(IsNear(At(picture, {-150, 0, -100}), kPureRed, kTolerance));
    EXPECT_TRUE(IsNear(At(picture, {150, 0, -100}), kPureBlue, kTolerance));

    writeTexture({0, 255, 0, 255});
    // Both writes may fall within one step of the file clock, so the time is moved on by hand to
    // make the change visible.
    std::filesystem::last_write_time(
        diffuse.path, std::filesystem::last_write_time(diffuse.path) + std::chrono::seconds(2));
    EXPECT_TRUE(IsNear(At(Render(), {-150, 0, -100}), kPureGreen, kTolerance));
    // The new picture has replaced the old texture rather than joined it.
    EXPECT_EQ(items[0].gpuModel->textures.size(), 1u);

    diffuse.enabled = false;
    Render();
    EXPECT_TRUE(items[0].gpuModel->textures.empty());
    // The test uploaded this texture and deletes it itself; the entry that refers to it is then
    // cleared before anything else is rendered.
    DeleteTextureIfSet(layer.texture);
    scene.SetCustomTexture(1, 2, {}, "");
}

TEST_F(PassesTest, TheRendererCanStartAgainAndRefusesADeadContext) {
    Place(MakeUnlit(Box, kRed), {}, 100);
    Render();
    const std::string root = scene.GetLibrary().GetRoot();
    scene.ReleaseGL();
    // The second call checks that releasing what is already released does no harm.
    scene.ReleaseGL();
    // Uses a copy of the path made before the release, and the items stay in place, so the next
    // render has to rebuild what it draws with.
    ASSERT_EQ(scene.Init(root), 0);
    EXPECT_TRUE(IsNear(At(Render(), {}), kPureRed));

    Renderer neverStarted;
    EXPECT_EQ(VoxtrelRenderer(neverStarted).Init(root), 1);
    renderer.SetContext();
}

TEST(LightPresetsTest, EveryChoiceHasARigAndOthersHaveNone) {
    for (uint64_t i = 0; i < kLightPresetCount; ++i) EXPECT_FALSE(GetLightPreset(i).empty()) << i;
    // The count itself is the first index past the end; the largest possible one follows, as -1
    // would arrive.
    EXPECT_TRUE(GetLightPreset(kLightPresetCount).empty());
    EXPECT_TRUE(GetLightPreset(uint64_t(-1)).empty());

    // The one light that casts shadows must see what it shines on.
    const SceneLight& spot = GetLightPreset(19).front();
    // A point 500 along the beam, taken through the light's own view and projection. A depth
    // between -1 and 1 means that it lies between the near and far planes of the shadow map.
    const Float3 lit =
        (spot.view * spot.projection).TransformPoint(spot.position + spot.direction * 500);
    EXPECT_TRUE(spot.castsShadows);
    EXPECT_LT(std::abs(lit.z), 1);
}

}  // namespace
}  // namespace voxtrel::test
