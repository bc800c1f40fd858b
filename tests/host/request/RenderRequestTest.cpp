/*
 * Checks how the layers and parameters of a composition become a render request: its camera,
 * lights, shadow counts, sampling and output pass. The fixture opens a small project written as
 * JSON, sets parameters, and builds the request within a command, as the effect needs a context to
 * read from. Tests then compare fields, or project points through the camera to see where they
 * land. Two further groups of tests call the lens pattern and the random layer time directly,
 * without a project.
 */
#include <gmock/gmock.h>

#include <set>

#include "host/params/ParamIds.h"
#include "host/request/BuildRenderRequest.h"
#include "host/request/CompCamera.h"
#include "host/road/LayerSampling.h"
#include "host/road/LensSamples.h"
#include "render/scene/LightPresets.h"
#include "standalone/project/ProjectFile.h"
#include "support/host/TestEffect.h"

namespace voxtrel {
namespace {

class RenderRequestTest : public test::HostedTest {
protected:
    /// `layers` each end in a comma.
    void Open(const std::string& layers) {
        host_.Open(standalone::ParseProject(R"({"composition": {"size": [200, 100]}, "layers": [)" +
                                            layers + R"({"type": "solid", "effects": [{}]}]})"));
    }

    RenderRequest Build() {
        RenderRequest request;
        InCommand([&](CommandContext& context) {
            request = BuildRenderRequest(context);
            // The camera needs the near and far planes, which the line above has just filled in,
            // so the order matters.
            request.camera = ReadCameraAndComp(context, request.nearPlane, request.farPlane);
        });
        return request;
    }
};

// Vectors are rows here, so the view stands to the left of the projection and is applied first.
Float3 Project(const CameraBlock& camera, Float3 point) {
    return (camera.view * camera.projection).TransformPoint(point);
}

TEST_F(RenderRequestTest, TheCompositionFillsThePictureThroughEveryKindOfCamera) {
    for (const char* camera :
         {"", R"({"type": "camera"},)", R"({"type": "camera", "orthographic": true},)"}) {
        Open(camera);
        const CameraBlock block = Build().camera;
        // The corner at x 200, y 0 of the 200 by 100 composition has to land on a corner of the
        // picture, with or without a camera layer and in either projection.
        EXPECT_NEAR(Project(block, {200, 0, 0}).x, 1, 1e-4) << camera;
        EXPECT_NEAR(Project(block, {200, 0, 0}).y, -1, 1e-4) << camera;
        // The eye stands in front of the middle of the composition, at the distance where the
        // plane z = 0 fills the picture.
        EXPECT_LT(Length(block.eyePosition - Float3(100, 50, -block.imagePlaneDistance)), 1e-2);
    }
}

TEST_F(RenderRequestTest, MovingTheLensKeepsOnlyThePlaneInFocusStill) {
    // The camera at z -400 focuses 500 away, on the plane z = 100. A point there must not move
    // with the lens, while the same point at z = 0 must, which is what blurs it.
    Open(R"({"type": "camera", "position": [100, 50, -400], "focus_distance": 500},)");
    const CameraBlock centred = Build().camera;
    const CameraBlock moved = ShiftLens(centred, {7, -4});
    EXPECT_LT(Length(Project(moved, {30, 80, 100}) - Project(centred, {30, 80, 100})), 1e-5);
    EXPECT_GT(Length(Project(moved, {30, 80, 0}) - Project(centred, {30, 80, 0})), 5e-3);
}

TEST_F(RenderRequestTest, GathersTheLightsThatAreOn) {
    // Three of the five lights count: the fourth starts later than the time rendered and the fifth
    // is not visible.
    Open(R"({"type": "light", "light": "spot", "position": [100, 50, -300], "intensity": 50,
             "casts_shadows": true},
            {"type": "light", "light": "parallel", "position": [100, -50, 0], "intensity": -10},
            {"type": "light", "light": "point", "casts_shadows": true},
            {"type": "light", "light": "spot", "in": 5},
            {"type": "light", "light": "spot", "visible": false},)");
    const RenderRequest request = Build();
    ASSERT_EQ(request.lights.size(), 3u);
    // Intensity is a percentage, so 50 gives 0.5, and the negative one below stops at black.
    EXPECT_EQ(request.lights[0].color, Float3(0.5f));
    EXPECT_NEAR(request.lights[0].direction.z, 1, 1e-5);
    EXPECT_EQ(request.lights[1].color, Float3(0));
    // The spot's direction runs from the light towards the composition, but that of the parallel
    // light runs back towards the light, here up to y -50.
    EXPECT_NEAR(request.lights[1].direction.y, -1, 1e-5);
    EXPECT_FALSE(request.lights[2].castsShadows);
    // The spot and the point light both ask for shadows, but a shadow map is counted for the spot
    // alone. Ray tracing below counts both and leaves the shadow map count as it was.
    EXPECT_EQ(request.shadow.shadowMapLightCount, 1);

    Set(ParamId::ShadowMode, "Ray-Traced");
    EXPECT_EQ(Build().shadow.rayTracedLightCount, 2);
    EXPECT_EQ(Build().shadow.shadowMapLightCount, 1);
}

// Ten spots ask for shadows and eight get them. The ambient lights in between show that the limit
// counts lights with shadows rather than places in the list.
TEST_F(RenderRequestTest, OnlyEightLightsCastShadows) {
    std::string lights;
    for (int i = 0; i < 10; ++i) {
        lights += R"({"type": "light", "light": "ambient"},
                     {"type": "light", "light": "spot", "casts_shadows": true},)";
    }
    Open(lights);
    EXPECT_EQ(Build().shadow.shadowMapLightCount, 8);
}

TEST_F(RenderRequestTest, AnUnlitCompositionGetsTheFirstPresetAtAnyResolution) {
    const RenderRequest full = Build();
    ASSERT_EQ(full.lights.size(), GetLightPreset(0).size());

    // Half resolution both ways. Positions stay in units of the full composition, so lights and
    // the centre at (100, 50) must not shrink with the picture.
    host_.SetView(0, {{1, 2}, {1, 2}});
    EXPECT_EQ(Build().lights[0].position, full.lights[0].position);
    EXPECT_EQ(Build().worldPosition.position, Float3(100, 50, 0));

    Set(ParamId::UseCompLights, false);
    // The preset stands in for missing lights only while composition lights are in use; switched
    // off, there are none at all.
    EXPECT_TRUE(Build().lights.empty());
}

// Twenty motion blur samples are asked for throughout. Full Render takes them all, Preview stops
// at 6, and Draft takes a single one although motion blur is still on.
TEST_F(RenderRequestTest, TheRenderModeLimitsWhatAFrameCosts) {
    Set(ParamId::MotionBlur, "On");
    Set(ParamId::MotionBlurSamples, 20);
    Set(ParamId::Supersampling, 3);
    const struct {
        const char* mode;
        int32_t subFrames, multisamples;
        float pointSize;
    } cases[] = {{"Full Render", 20, 8, 4}, {"Preview", 6, 4, 1}, {"Draft", 1, 4, 1}};
    for (const auto& row : cases) {
        Set(ParamId::RenderMode, row.mode);
        const RenderRequest request = Build();
        EXPECT_EQ(request.subFrames, row.subFrames) << row.mode;
        EXPECT_EQ(request.multisampleCount, row.multisamples) << row.mode;
        EXPECT_EQ(request.pointSize, row.pointSize) << row.mode;
    }
}

// Depth starts from white, and illumination and world position from opaque black. World position
// takes no multisampling, since averaging at an edge would give a place that lies on neither
// surface. Glow stays on for the two passes that show a picture and is dropped for those that
// carry data.
TEST_F(RenderRequestTest, EachOutputPassGetsItsBackgroundAndSampling) {
    Set(ParamId::EnableGlow, true);
    const struct {
        const char* show;
        OutputPass pass;
        Float4 background;
        int32_t multisamples;
        bool glow;
    } cases[] = {
        {"Composite", OutputPass::Composite, {}, 8, true},
        {"Z Depth", OutputPass::ZDepth, {1, 1, 1, 1}, 8, false},
        {"Z Depth no AA", OutputPass::ZDepth, {1, 1, 1, 1}, 0, false},
        {"Illumination", OutputPass::Illumination, {0, 0, 0, 1}, 8, false},
        {"World Position", OutputPass::WorldPosition, {0, 0, 0, 1}, 0, false},
        {"Wireframe", OutputPass::Wireframe, {}, 8, true},
    };
    for (const auto& row : cases) {
        Set(ParamId::Show, row.show);
        const RenderRequest request = Build();
        EXPECT_EQ(request.outputPass, row.pass) << row.show;
        EXPECT_EQ(request.passBackground, row.background) << row.show;
        EXPECT_EQ(request.multisampleCount, row.multisamples) << row.show;
        EXPECT_EQ(request.glow.enabled, row.glow) << row.show;
    }
}

TEST(LensSamples, ThePatternsFillTheDiscEvenly) {
    const std::pair<size_t, float> patterns[] = {{47, .109}, {90, .077}, {161, .058}, {331, .04}};
    int32_t quality = 0;
    for (const auto& [count, spacing] : patterns) {
        // Quality counts from 1, so it is raised before each call.
        const std::span<const Float2> points = SamplePattern(++quality);
        // Has to stop the test on failure, because the loops below index the points up to `count`.
        ASSERT_EQ(points.size(), count);
        // Points inside a disc of diameter 1 are always closer than this, so the first pair
        // replaces it.
        float nearest = 1;
        for (size_t i = 0; i < count; ++i) {
            EXPECT_LT(Length(points[i] - Float2(0.5f, 0.5f)), 0.5f);
            for (size_t j = 0; j < i; ++j)
                nearest = std::min(nearest, Length(points[i] - points[j]));
        }
        // If the closest pair is within a tenth of the expected spacing, no two points have
        // clumped together.
        EXPECT_NEAR(nearest, spacing, spacing / 10);
    }
}

TEST(LayerSampling, ARandomTimeDiffersByMapAndStaysInTheLayer) {
    std::set<int32_t> times;
    // A set drops repeats, so its size tells how many different times were drawn.
    for (int map = 0; map < kTextureMapCount; ++map) times.insert(RandomLayerTime(0, map, 7, 9000));
    EXPECT_EQ(times.size(), 10u);
    EXPECT_GE(*times.begin(), 0);
    EXPECT_LT(*times.rbegin(), 9000);
    // A layer of length 0 has no range to choose from, so the 7 passed in comes back unchanged.
    EXPECT_EQ(RandomLayerTime(5000, 0, 7, 0), 7);
}

}  // namespace
}  // namespace voxtrel
