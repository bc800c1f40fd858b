/*
 * Renders small scenes of flat-coloured shapes through the job processor and checks the pixels,
 * picks and load results that come back. A test adds shapes to the folder and adjusts the
 * settings; Process then wraps both in a job, runs it directly and returns it with its results
 * filled in. Two further groups of tests need no rendering: they check the choice of a sequence's
 * frame and the lights of a preview request.
 */
#include "editor/worker/RenderJobProcessor.h"

#include <gtest/gtest.h>

#include "editor/context/RenderJob.h"
#include "editor/worker/PreviewRequest.h"
#include "foundation/images/PngFile.h"
#include "render/fixture/GLTest.h"
#include "render/scene/VoxtrelRenderer.h"
#include "render/scene/overlays/HelperModel.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

// The pixel positions in the tests assume this size, whose middle is at 200, 150.
constexpr Int2 kSize(400, 300);

class RenderJobProcessorTest : public ::testing::Test {
protected:
    RenderJobProcessorTest() {
        renderer.InitGL();
        scene.Init(library.Path());
        // Grid and gizmos would add pixels of their own to the ones that the tests count.
        settings.grid = settings.gizmos = false;
    }

    /// A shape of one flat colour in the folder.
    SceneModel* Add(ParametricKind kind, Float3 position, Color8 color) {
        auto model = std::make_shared<SceneModel>(SourceType::Parametric);
        model->parametric.kind = kind;
        model->position = position;
        model->parent = folder.get();
        model->meshes.push_back(std::make_unique<SceneMesh>(model.get()));
        model->materialSlots.push_back({MakeUnlitMaterial("Flat", color)});
        return folder->children.emplace_back(model).get();
    }

    // The folder itself serves as the working copy and each child is its own source, so results
    // are keyed by the pointers that Add returned. Direct children alone are entered.
    RenderJob Process(const SelectionSet& selection, Int2 size = kSize) {
        RenderJob job({.size = size, .settings = settings});
        job.workingCopy = folder;
        job.selection = selection;
        for (const auto& child : folder->children) job.sources[child.get()] = child.get();
        processor.ProcessJob(job);
        return job;
    }

    /// Lines are smoothed, so only their hue is certain.
    static int Count(const platform::Bitmap& picture, Color8 color) {
        const Float3 hue = Normalized(Float3(color.r, color.g, color.b));
        int count = 0;
        for (size_t i = 0; i < picture.pixels.size(); i += 4) {
            const Float3 pixel(picture.pixels[i], picture.pixels[i + 1], picture.pixels[i + 2]);
            // A pixel counts if its blue exceeds 150 and its direction lies within about 8 degrees
            // of the colour's. Red shapes have no blue and drop out, and testing blue first keeps
            // black pixels from being normalized. It follows that a colour with little blue cannot
            // be counted.
            count += pixel.z > 150 && Dot(Normalized(pixel), hue) > 0.99f;
        }
        return count;
    }

    // Members are built in this order, and scene and processor refer to the ones before them.
    TempFolder library;
    Renderer renderer;
    VoxtrelRenderer scene{renderer};
    RenderJobProcessor processor{scene};
    std::shared_ptr<SceneModel> folder = std::make_shared<SceneModel>(SourceType::GroupFolder);
    PreviewSettings settings;
    GLErrorWatch errors;
};

TEST_F(RenderJobProcessorTest, FramesAndThumbnailsAreUprightAndPickWhatTheyShow) {
    SceneModel* upper = Add(ParametricKind::Cone, {0, 1, 0}, {255, 0, 0});
    Add(ParametricKind::Box, {0, -1, 0}, {0, 255, 0});
    settings.backgroundColor = 0xFF000080;
    settings.pickRequest = true;

    // Both values of present must give the same upright picture. The cone is above the middle, at
    // row 85, and the box below it, at row 220, so a flipped picture would exchange red and green.
    for (bool present : {false, true}) {
        settings.present = present;
        settings.pickPoint = {200, 85};
        const RenderJob job = Process(SelectionSet::InitWithItem(upper));
        ASSERT_EQ(job.pixels.height, kSize.y);
        EXPECT_GT(job.pixels.Pixel(200, 85)[0], 240);
        EXPECT_GT(job.pixels.Pixel(200, 220)[1], 240);
        EXPECT_NEAR(job.pixels.Pixel(5, 5)[2], 0x80, 2);
        EXPECT_EQ(job.pixels.Pixel(5, 5)[3], 255);
        EXPECT_EQ(job.pick.meshSerial, upper->meshes[0]->serial);

        // In the corner there is background alone, so the pick must come back as nothing and not
        // keep the cone.
        settings.pickPoint = {5, 5};
        EXPECT_EQ(Process({}).pick.meshSerial, PickResult::kNothing);
    }
}

TEST_F(RenderJobProcessorTest, SeveralItemsGetBlueBoxesAndMeshesWhiteOnes) {
    constexpr Color8 kBoxBlue{11, 191, 243};
    SceneModel* left = Add(ParametricKind::Cone, {-1, 0, 0}, {255, 0, 0});
    SceneModel* right = Add(ParametricKind::Sphere, {1, 0, 0}, {255, 0, 0});
    settings.present = true;

    SelectionSet selection = SelectionSet::InitWithItem(left);
    // One selected item gets no blue box; the second one below brings them.
    EXPECT_EQ(Count(Process(selection).pixels, kBoxBlue), 0);
    selection.Select(right);
    EXPECT_GT(Count(Process(selection).pixels, kBoxBlue), 20);
    EXPECT_GT(Count(Process(SelectionSet::InitWithMesh(left, 0)).pixels, Color8{}), 10);
    EXPECT_GT(Count(Process(SelectionSet::InitWithMaterialSlot(left, 0, 0)).pixels, Color8{}), 10)
        << "The mesh whose slot is chosen";

    settings.grid = settings.gizmos = settings.showInfo = true;
    EXPECT_TRUE(SavePng(PicturePath("preview_frame.png"), Process(selection).pixels));
}

TEST_F(RenderJobProcessorTest, AModelOfSmallTrianglesShowsAsWireframe) {
    // Seen from above, a floor of 30 x 30 squares about ten pixels wide.
    constexpr Color8 kWhite{255, 255, 255};
    SceneModel* floor = Add(ParametricKind::Plane, {}, kWhite);
    floor->parametric.plane.segments = {30, 30};
    settings.orthographic = true;
    settings.currentView = PreviewViewKind::Top;
    // Turned down by a quarter turn, so that the floor is seen from straight above.
    settings.cameraRotation = PreviewRotation({0, -KXMath::kHalfPi, 0});
    settings.distance = 1.4f;

    const int shaded = Count(Process(SelectionSet::InitWithItem(floor)).pixels, kWhite);
    settings.shading = PolygonMode::Wireframe;
    const RenderJob wire = Process(SelectionSet::InitWithItem(floor));
    EXPECT_TRUE(SavePng(PicturePath("preview_wireframe.png"), wire.pixels));
    // Thirty squares of ten pixels make about 300 x 300, or 90,000 of the frame's 120,000 pixels.
    // As wireframe, less than half of the shaded count may remain.
    EXPECT_GT(shaded, 60'000);
    EXPECT_LT(Count(wire.pixels, kWhite), shaded / 2);
}

TEST_F(RenderJobProcessorTest, AJobWithoutASizeOnlyLoads) {
    SceneModel* box = Add(ParametricKind::Box, {}, {});
    // An empty size means that no picture is made, while the models are loaded and the selected
    // one is still reported.
    const RenderJob job = Process(SelectionSet::InitWithItem(box), {});
    EXPECT_TRUE(job.pixels.IsEmpty());
    EXPECT_EQ(job.loaded.selected, std::vector{job.loaded.byItem.at(box)});
}

TEST_F(RenderJobProcessorTest, AMaterialThatMovesVerticesIsChargedItsDisplacedCopy) {
    // Each plane of 180,000 triangles fits in the budget, and so do two displaced copies of one.
    scene.GetModelLoader().memoryBudget = uint64_t{64} << 20;
    SelectionSet all;
    for (const char* name : {"Floor 1", "Floor 2", "Floor 3"}) {
        SceneModel* floor = Add(ParametricKind::Plane, {}, {255, 255, 255});
        floor->name = name;
        // 300 x 300 squares of two triangles each give the 180,000.
        floor->parametric.plane.segments = {300, 300};
        all.Select(floor);
    }
    EXPECT_TRUE(Process(all).loaded.leftOut.empty());

    // The same geometry displaced alike is one copy, which the three share; displaced each by a
    // material of its own, it is a copy each.
    const auto bumpy = MakeUnlitMaterial("Bumpy", {255, 255, 255});
    bumpy->displacement.expand = 0.1f;
    for (const auto& floor : folder->children) floor->materialSlots[0].material = bumpy;
    EXPECT_TRUE(Process(all).loaded.leftOut.empty());

    float expand = 0;
    for (const auto& floor : folder->children) {
        floor->materialSlots[0].material = std::make_shared<SceneMaterial>(*bumpy);
        // The value grows with each floor, to about 0.1, 0.2 and 0.3, so no two copies are alike
        // and none can be shared. The third copy passes the budget, which is why the last floor is
        // the one left out.
        floor->materialSlots[0].material->displacement.expand = expand += 0.1f;
    }
    const std::vector<std::string> leftOut = Process(all).loaded.leftOut;
    ASSERT_EQ(leftOut.size(), 1u);
    // Found at position 0, so the message has to begin with these words.
    EXPECT_EQ(leftOut[0].rfind("Floor 3 is left out of the preview: it would take", 0), 0u)
        << leftOut[0];
}

TEST(PreviewFrameTest, WrapsTheOffsetIntoTheRange) {
    const struct {
        int count;
        float start, end, offset;
        int frame;
    } cases[] = {{10, 1, 10, -1, 9}, {10, 3, 5, 4, 3}, {10, 1, 10, -20, 0},
                 {4, 2, 99, 3, 1},   {10, 7, 2, 5, 6}, {0, 1, 10, 3, 0}};
    for (const auto& c : cases) {
        ModelSettings sequence(SourceType::Sequence);
        sequence.frameCount = c.count;
        sequence.startFrame = c.start;
        sequence.endFrame = c.end;
        sequence.frameOffset = c.offset;
        EXPECT_EQ(GetPreviewFrame(sequence), c.frame) << c.start << " " << c.offset;
    }
}

TEST(PreviewRequestTest, ScalesTheChosenLights) {
    const auto lights = MakePreviewRequest({.lightPreset = 7, .brightness = 50}, kSize).lights;
    // Guards the access to the lights at 1 and 2 below.
    ASSERT_GE(lights.size(), 3u);
    EXPECT_FLOAT_EQ(lights[1].color.x, GetLightPreset(7)[1].color.x * 0.7f);
    EXPECT_FLOAT_EQ(lights[2].color.x, GetLightPreset(7)[2].color.x * 0.625f);
    // A preset of -1 falls back to the preview's own lights.
    EXPECT_EQ(MakePreviewRequest({.lightPreset = -1}, kSize).lights.at(0).position,
              GetLightPreset(kPreviewLightPreset)[0].position);
}

}  // namespace
}  // namespace voxtrel::test
