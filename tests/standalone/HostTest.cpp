/*
 * Checks the host that an effect runs in, from both sides. A test opens a project or changes the
 * one already open, then either plays the effect inside InCommand or puts a handler into
 * effect_.handlers and has the host call it. What comes back is judged by the picture, by values
 * noted in the handler, by the project itself or by the list of faults. Handlers have to be in
 * place before the host call that reaches them, and what one command changes stays in the project
 * for the next.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "foundation/images/PngFile.h"
#include "foundation/scene/Scene.h"
#include "host/params/ParamReaders.h"
#include "host/params/ParamTable.h"
#include "standalone/layers/TextOutlines.h"
#include "standalone/project/ProjectFile.h"
#include "support/TestFiles.h"
#include "support/host/TestEffect.h"

namespace voxtrel::standalone {
namespace {

using namespace hostapi;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using HostTest = test::HostedTest;

// Each misdeed runs in a command of its own and must leave exactly one fault. ElementsAre admits
// no second entry, so TakeFaults has to empty the list, or the second case would still see the
// fault of the first.
TEST_F(HostTest, ReportsWhatIsLeakedOrMisused) {
    const struct {
        const char* fault;
        void (*misdeed)(CommandContext&);
    } cases[] = {
        {"leaked 1 x parameter checkout in command 15",
         [](CommandContext& context) {
             ParamDef param;
             context.Host().CheckoutParam(context.in.instance, 4, {}, 1, param);
         }},
        {"leaked 1 x handle lock",
         [](CommandContext& context) { context.Host().LockHandle(context.in.sequenceData); }},
        {"leaked 1 x AEGP Layer Suite",
         [](CommandContext& context) { context.in.suites->AcquireSuite(LayerSuite::kName, 11); }},
        {"leaked 1 x undo group",
         [](CommandContext& context) { context.Suite<UtilitySuite>().StartUndoGroup("Open"); }},
        {"used an invalid effect reference",
         [](CommandContext& context) {
             // The temporary ScopedEffect ends with this statement, so the copied reference is
             // already disposed of when Flags gets it.
             const EffectRef disposed = ScopedEffect(context).Get();
             context.Suite<EffectSuite>().Flags(disposed);
         }},
        {"takes 1 to 4",
         [](CommandContext& context) {
             ParamDef& mode = *context.params[HostIndexOf(ParamId::RenderMode)];
             mode.As<PopupParam>()->value = 9;
             mode.changed = true;
         }},
    };
    for (const auto& [fault, misdeed] : cases) {
        InCommand(misdeed);
        EXPECT_THAT(host_.TakeFaults(), ElementsAre(HasSubstr(fault)));
    }

    InCommand([](CommandContext& context) {
        // Even a handle of 3 bytes must start on a 16-byte boundary. Nothing disposes of it, and
        // as a handle may outlive its command, the leak is told only at Shutdown.
        const LockedHandle<char> memory(context, context.Host().NewHandle(3));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(memory.Get()) % 16, 0u);
    });
    host_.Shutdown();
    EXPECT_THAT(host_.TakeFaults(), ElementsAre("leaked 1 x handle in the session"));
}

TEST_F(HostTest, RendersARegionAtEachDepth) {
    // Green is 51 / 255 = 0.2. At 16 bits, where full value is 32768, that is 6553.6, rounded to
    // 6554.
    host_.GetProject().layers[0].properties[LayerStream::Color] = Value{255, 51, 0};
    // A copy, taken before the slot is overwritten: a reference would make the new handler call
    // itself.
    const auto copyInput = effect_.handlers[Command::SmartRender];
    effect_.handlers[Command::SmartRender] = [&](CommandContext& context) {
        copyInput(context);
        const auto& extra = context.Extra<SmartRenderExtra>();
        const PixelWorld* output = nullptr;
        extra.callbacks->CheckoutOutput(output);
        // The output covers only the region asked for. It starts at column 10, and its 30 rows run
        // from 20 to the picture's last at 49, since the region's bottom of 99 is cut to the
        // picture.
        EXPECT_EQ(output->origin.x, 10);
        EXPECT_EQ(output->height, 30);
        // Four channels of bitDepth / 8 bytes make bitDepth / 2 bytes a pixel: 4, 8 or 16. A row
        // must be longer than its pixels, so that an effect which doesn't step by rowBytes shows.
        EXPECT_GT(output->rowBytes, output->width * extra.bitDepth / 2);
        if (extra.bitDepth == 16) {
            EXPECT_THAT(std::span(static_cast<uint16_t*>(output->pixels), 4),
                        ElementsAre(32768, 32768, 6554, 0));
        }
    };
    for (const int depth : {8, 16, 32}) {
        const Frame frame = host_.RenderFrame(
            {.bitDepth = depth, .resolution = {{1, 3}, {1, 2}}, .region = Rect{10, 20, 40, 99}});
        // A third of a width of 200, rounded up. Unlike the output world, the frame has the size
        // of the whole picture and is indexed by its coordinates, with everything outside the
        // region left transparent.
        ASSERT_EQ(frame.image.width, 67);
        EXPECT_NEAR(frame.image.Pixel(10, 20)[1], 0.2f, 1e-4f);
        EXPECT_EQ(frame.image.Pixel(39, 49)[3], 1.0f);
        EXPECT_EQ(frame.image.Pixel(9, 20)[3], 0.0f);
    }
}

TEST_F(HostTest, NoticesAnOutputThatIgnoresItsRowBytes) {
    effect_.handlers[Command::SmartRender] = [](CommandContext& context) {
        const PixelWorld* output = nullptr;
        context.Extra<SmartRenderExtra>().callbacks->CheckoutOutput(output);
        // Clears as if the rows were packed, so the write runs on through the padding after each
        // row it passes.
        std::memset(output->pixels, 0, output->width * output->height * 4);
    };
    host_.RenderFrame();
    EXPECT_THAT(host_.TakeFaults(), ElementsAre(HasSubstr("past the end of an output row")));
}

TEST_F(HostTest, RendersActiveInstancesInOrderAndLetsThemCallOneAnother) {
    host_.Open(ParseProject(R"({"layers": [{"type": "solid", "size": [8, 8], "effects": [
        {"params": {"117": {"keys": [[0, 10], [10, 20]]}}}, {"active": false},
        {"params": {"117": 3}}]}]})"));
    std::vector<float> counts;
    const auto note = [&](CommandContext& context) {
        counts.push_back(GetFloatParam(context, ParamId{117}));
    };
    effect_.handlers[Command::CompletelyGeneral] = note;
    effect_.handlers[Command::SmartRender] = [&](CommandContext& context) {
        note(context);
        const ScopedEffect first(context, context.EffectLayer(), 0);
        // The time of 1/6 second is frame 5 at 30 frames a second, so instance 0 notes 10 + 5 =
        // 15, whichever instance calls and whatever frame is being rendered.
        context.Suite<EffectSuite>().CallGeneric(context.pluginId, first.Get(), {1, 6}, nullptr);
    };
    host_.RenderFrame({.frame = 2});
    // Instance 0 notes 12 at frame 2, then 15 through its call to itself. Instance 1 is inactive
    // and leaves nothing. Instance 2 notes its constant 3, and its call to instance 0 gives 15
    // again.
    EXPECT_THAT(counts, ElementsAre(12, 15, 3, 15));
}

TEST_F(HostTest, ALayersStateFollowsItsPixels) {
    host_.Open(ParseProject(R"({"layers": [
        {"type": "solid", "effects": [{"params": {"20": "Sky"}}]},
        {"type": "solid", "name": "Sky", "color": {"keys": [[0, "#000000"], [5, "#ffffff"]]}}]})"));
    const auto stateAt = [&](int frame) {
        ParamState state;
        InCommand([&](CommandContext& context) {
            state = context.Suite<ParamUtilsSuite>().CurrentState(
                context.in.instance, HostIndexOf(ParamId::OverrideLayer), {frame, 30});
        });
        return state;
    };
    // Sky goes from black to white over frames 0 to 5 and then stays white, so frame 4 must differ
    // from frame 5, while frame 9 must equal it.
    const ParamState white = stateAt(5);
    EXPECT_NE(stateAt(4), white);
    EXPECT_EQ(stateAt(9), white);
    // A mask changes the pixels but not the colour, so the state has to take in more than the
    // colour stream.
    host_.GetProject().layers[1].masks.push_back({{{{0, 0}}, {{9, 0}}, {{0, 9}}}});
    EXPECT_NE(stateAt(9), white);
}

TEST_F(HostTest, CamerasAndLightsFaceTheirPointOfInterest) {
    InCommand([](CommandContext& context) {
        const auto camera = context.Suite<InterfaceSuite>().EffectCameraGeometry({}, {});
        EXPECT_NEAR(camera.imagePlaneDistance, 200 * 50 / 36.0, 1e-9);
        // Elements 12 to 14 of a matrix hold the position. The camera stands about 277.8 before
        // the plane z = 0 with its axes unturned, so it looks along positive z.
        EXPECT_NEAR(camera.cameraToWorld[14], -camera.imagePlaneDistance, 1e-4);
        EXPECT_THAT(std::span(camera.cameraToWorld).first(12),
                    ElementsAre(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0));
    });

    host_.Open(ParseProject(R"({"layers": [
        {"type": "light", "light": "spot", "position": [10, -500, 30],
         "point_of_interest": [10, 20, 30]},
        {"type": "solid", "effects": [{}]}]})"));
    InCommand([](CommandContext& context) {
        auto& layers = context.Suite<LayerSuite>();
        const LayerRef light = layers.LayerByIndex(context.Comp(), 0);
        const Matrix toWorld = layers.LayerToWorld(light, {});
        // The stream gives the point in the light's own space. From y = -500 to y = 20 it lies 520
        // ahead on the light's z axis, and -500 + 520 = 20 comes out below; the world value of 30
        // would miss.
        const double ahead = context.Suite<StreamSuite>().LayerStreamValue(
            light, LayerStream::PointOfInterest, {})[2];
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(toWorld[12 + axis] + ahead * toWorld[8 + axis], 10 * (axis + 1), 1e-3);
        }
    });
}

TEST_F(HostTest, TextGivesOutlinesAndPixels) {
    host_.Open(ParseProject(R"({"composition": {"size": [400, 240]}, "layers": [
        {"type": "text", "text": "O", "font_size": 200, "visible": false, "effects": [{}]},
        {"type": "text", "text": "Voxtrel\nAV é 8", "font_size": 80, "bold": true},
        {"type": "mask", "color": "#204080", "masks": [
            {"points": [[200, 10, -250, 0, 250, 0], [200, 230, 250, 0, -250, 0]]}]}]})"));
    InCommand([](CommandContext& context) {
        auto& texts = context.Suite<TextLayerSuite>();
        auto& paths = context.Suite<PathDataSuite>();
        const TextOutlinesRef outlines = texts.NewTextOutlines(context.EffectLayer(), {});
        EXPECT_EQ(texts.OutlineCount(outlines), 2);
        const PathRef path = texts.OutlineByIndex(outlines, 0);
        EXPECT_FALSE(paths.IsOpen(path));
        for (int i = 0; i < paths.SegmentCount(path); ++i) {
            // An O is smooth: each vertex lies on the line between its two tangents.
            const auto [at, in, out] = paths.Vertex(path, i);
            // The two products are equal when the tangents are in line. Vertex gives in and out as
            // positions, not as offsets, hence the subtractions. Were in the same as at, the check
            // would hold for a corner too.
            EXPECT_NEAR((at.x - in.x) * (out.y - at.y), (at.y - in.y) * (out.x - at.x), 3.0);
            EXPECT_NE(in, at);
        }
        texts.DisposeTextOutlines(outlines);
    });

    const FloatImage letter = host_.RenderLayer(1).image;
    // The centre of the 400 by 240 composition falls in the hole of the O, and 57 pixels to its
    // left is the stroke.
    EXPECT_EQ(letter.Pixel(200, 120)[3], 0.0f);
    EXPECT_EQ(letter.Pixel(143, 118)[3], 1.0f);
    EXPECT_TRUE(SavePng(test::PicturePath("host-layers.png"), host_.RenderFrame().image));
}

TEST(TextOutlines, AreWeighedBeforeAnyIsSet) {
    const TextStyle style{.font = "DejaVu Sans", .size = 40};
    // An O has two contours of a few dozen points together.
    EXPECT_EQ(TextOutlines("O", style, {}, 100 * kBytesPerOutlinePoint).size(), 2u);
    EXPECT_THROW(TextOutlines("OO", style, {}, 40 * kBytesPerOutlinePoint), HostError);
    // Spaces have no points, and a long text is refused once its points are past the budget.
    EXPECT_TRUE(TextOutlines(std::string(1 << 20, ' '), style, {}, 1).empty());
    EXPECT_THROW(TextOutlines(std::string(100 << 20, 'W'), style, {}, 1 << 20), HostError);
}

TEST_F(HostTest, KeepsWhatTheEffectChangesThroughSavingAndOpening) {
    InCommand([](CommandContext& context) {
        const ScopedEffect effect(context);
        // The null goes in front, so the effect's layer moves from index 0 to index 1, where it is
        // looked up after opening.
        const LayerRef null = context.Suite<CompSuite>().CreateNull(context.Comp(), "Handle");
        const ScopedStream position(context, null, LayerStream::Position);
        ScopedStreamValue place(position, {});
        place->numbers = {1, 2, 3};
        place.WriteBack();

        const ScopedStream z(context, effect, HostIndexOf(ParamId::WorldPositionZ));
        context.Suite<StreamSuite>().SetExpression(context.pluginId, z.Get(), "value +\n1");

        const ScopedStream settings(context, effect, HostIndexOf(ParamId::SceneSettings));
        const ScopedStreamValue value(settings, {});
        // The lock is a temporary that ends with this statement, before WriteBack hands the value
        // over.
        LockedHandle<Scene>(context, value->arbitrary)->environment.path = "Studio.hdr";
        value.WriteBack();
        *LockedHandle<int32_t>(context, context.in.sequenceData) = 42;
    });
    // The project passes through its text form, so the line break in the expression, the scene and
    // the sequence data must all survive being written and parsed.
    host_.Open(ParseProject(FormatProject(host_.Snapshot())));

    const Project& project = host_.GetProject();
    EXPECT_EQ(project.layers[0].properties.at(LayerStream::Position).At(0), (Numbers{1, 2, 3}));
    EXPECT_EQ(project.layers[1].effects[0].expressions.at(1703).text, "value +\n1");
    InCommand([](CommandContext& context) {
        EXPECT_EQ(CheckedOutScene(context).Get()->environment.path, "Studio.hdr");
        EXPECT_EQ(*LockedHandle<int32_t>(context, context.in.sequenceData), 42);
    });
}

TEST_F(HostTest, SendsEventsAndPaintsWhatAControlDraws) {
    std::vector<EventType> events;
    effect_.handlers[Command::Event] = [&](CommandContext& context) {
        auto& event = context.Extra<EventExtra>();
        events.push_back(event.type);
        // A press at 10 asks for a drag and gets one; a press at 75 is past the limit and ends
        // with its click.
        event.sendDrag = event.mouse.x - event.frame.left < 70;
        const DrawingRef drawing = context.Suite<CustomUiSuite>().DrawingReference(event.context);
        if (!drawing) return;

        auto& supplies = context.Suite<SupplierSuite>();
        const SupplierRef supplier = context.Suite<DrawSuite>().Supplier(drawing);
        const SurfaceRef surface = context.Suite<DrawSuite>().Surface(drawing);
        const uint8_t blue[] = {255, 0, 0, 255};
        const ImageRef image =
            supplies.NewImageFromBuffer(supplier, 1, 1, 4, PixelLayout::Bgra, blue);
        const PenRef pen = supplies.NewPen(supplier, {1, 0, 0, 1}, 1);
        const DrawPathRef path = supplies.NewPath(supplier);
        // The rectangle runs from 1.5 to 3.5, so a pen 1 wide fills pixels 1 and 3 exactly. Pixel
        // 2 keeps the image, pixel 4 stays empty, and no edge is blended.
        context.Suite<DrawPathSuite>().AddRect(path, {1.5f, 1.5f, 2, 2});
        context.Suite<SurfaceSuite>().DrawImage(surface, image, {2, 2}, 1);
        context.Suite<SurfaceSuite>().StrokePath(surface, pen, path);
        supplies.Release(image);
        supplies.Release(pen);
        supplies.Release(path);
    };
    const InstanceId instance = host_.FirstInstance();
    host_.Press(instance, ParamId::SceneInterface, 10);
    host_.Press(instance, ParamId::SceneInterface, 75);
    EXPECT_THAT(events, ElementsAre(EventType::Click, EventType::Drag, EventType::Click));

    const Drawing drawing = host_.SendEvent(instance, 3, {EventType::Draw}).drawing;
    EXPECT_EQ(drawing.calls.size(), 2u);
    const auto pixel = [&](int x, int y) { return std::span(drawing.picture.Pixel(x, y), 4); };
    // The image was given as blue, green, red, alpha, while the picture is read as red, green,
    // blue, alpha.
    EXPECT_THAT(pixel(2, 2), ElementsAre(0, 0, 255, 255));
    EXPECT_THAT(pixel(3, 1), ElementsAre(255, 0, 0, 255));
    EXPECT_THAT(pixel(4, 2), ElementsAre(0, 0, 0, 0));
}

}  // namespace
}  // namespace voxtrel::standalone
