/*
 * Compares frames that a client gets through the render server with the same frames rendered
 * locally, pixel by pixel or file by file. The server is the fixture's host in this process; its
 * clients are second hosts here, or `voxtrel render` processes started through the shell. Equal
 * pictures alone do not tell who rendered them, so tests also look in the captured log for the
 * server's lines about its clients. The later tests cover a connection closed while at rest,
 * extreme parameter values, several clients at once, frames with errors, and a server that goes
 * away.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <sys/wait.h>

#include <cstdlib>
#include <thread>

#include "foundation/images/PngFile.h"
#include "foundation/log/Log.h"
#include "host/params/ParamIds.h"
#include "host/road/EffectTest.h"
#include "support/TestFiles.h"

namespace voxtrel {
namespace {

using hostapi::Error;
using standalone::Frame;
using standalone::Host;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// Two unified instances, with a texture layer, a path layer and a layer emitter.
constexpr char kEverything[] = R"({"composition": {"size": [96, 64], "frames": 8}, "layers": [
    {"type": "camera", "position": [48, 32, -200], "zoom": 200, "aperture": 20,
     "depth_of_field": true, "focus_distance": 150},
    {"type": "light", "light": "spot", "position": [0, -50, -200], "casts_shadows": true},
    {"type": "solid", "name": "Map", "visible": false,
     "color": {"keys": [[0, "#00ff00"], [7, "#0000ff"]]}},
    {"type": "mask", "name": "Patch", "visible": false,
     "masks": [{"points": [[70, 28], [78, 28], [78, 36], [70, 36]]}]},
    {"type": "text", "name": "Title", "text": "Bo", "visible": false},
    {"type": "solid", "effects": [
        {"params": {"1950": "Unified", "104": "Layer", "114": "Patch", "117": 20, "105": 0.25,
                    "185": 0.5, "1852": "Map"},
         "scene": {"materials": {"M": {"shader": "standard", "textures": {"diffuse": {"layer": 1}}}},
                   "models": [{"primitive": "sphere", "diameter": 1, "material": "M"}]}},
        {"params": {"1802": "Title", "185": 1, "5102": true, "5103": 1,
                    "1102": "On", "1103": 3, "202": {"keys": [[0, [20, 32]], [7, [40, 32]]]}},
         "scene": {"materials": {"N": {"color": "#c08040", "reflectivity": 0.5}},
                   "models": [{"path_layer": 1, "bevels": [{"extrude": 2}], "material": "N"}]}}]}]})";

/// The fixture's host serves. The library is a second copy of the effect, with a render lock of its
/// own, so a host that loads it is as good as another process.
class ServedFramesTest : public test::EffectTest {
protected:
    static Host NewHost(bool renderEngine) {
        return Host(standalone::LoadEffect(VOXTREL_LIBRARY), {.renderEngine = renderEngine});
    }

    /// Its exit status, or 128 and the signal that ended it, as the shell gives them. What it
    /// says goes to this test's standard error.
    static int RunProgram(const std::string& arguments) {
        // With `exec` the program takes the shell's place, so a signal that ends it shows in this
        // status instead of as an exit code of the shell.
        const int status =
            std::system(("exec " VOXTREL_PROGRAM " render " + arguments + " >/dev/null").c_str());
        // A program ended by signal 9 gives 137, which a caller that expects 0 reports as a
        // failure.
        if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
        return WIFEXITED(status) ? WEXITSTATUS(status) : status;
    }
};

TEST_F(ServedFramesTest, AClientsFrameEqualsALocalOne) {
    // The capture must exist before the client does: the server accepts the client while it is
    // constructed, before a project is open or a frame is asked for.
    const LogCapture serverLog;
    Host client = NewHost(/*renderEngine=*/true);
    EXPECT_TRUE(serverLog.Contains("SERVER: Accepted client"));
    client.Open(standalone::ParseProject(kEverything));
    host_.Open(standalone::ParseProject(kEverything));

    // The first, a middle and the last of the eight frames, each at another bit depth, one at
    // reduced resolution and one for a region only.
    const standalone::RenderOptions cases[] = {
        {.frame = 0, .bitDepth = 8},
        {.frame = 3, .bitDepth = 16, .resolution = {{1, 2}, {1, 2}}},
        {.frame = 7, .bitDepth = 32, .region = hostapi::Rect{9, 13, 90, 51}},
    };
    for (const standalone::RenderOptions& options : cases) {
        const Frame served = client.RenderFrame(options);
        ASSERT_EQ(served.error, Error::None) << serverLog.Text();
        EXPECT_TRUE(SavePng(test::PicturePath("served.png"), served.image));
        // Two blank pictures would compare equal, so the served one must show something first.
        EXPECT_GT(Coverage(served.image), 50);
        // Compared inside EXPECT_TRUE, since EXPECT_EQ would print the pixel buffers on a
        // mismatch; the bit depth names the case instead.
        EXPECT_TRUE(served.image.pixels == Render(options).pixels) << options.bitDepth;

        // Neither an interrupt nor a new state at the old one's address disturbs the next frame.
        EXPECT_NE(client.RenderFrame({.progress = [](int done, int) { return done < 1; }}).error,
                  Error::None);
        client.Snapshot();
    }

    // Both hosts get the same change, each on its own last instance, so the next comparison covers
    // a parameter set after frames were already served.
    for (Host* host : {&client, &host_}) {
        host->SetParam(host->Instances().back(), ParamId::OverrideLayer, "Map");
    }
    EXPECT_TRUE(client.RenderFrame().image.pixels == Render().pixels);

    // The client closes first, so that the faults and the log read below include what its shutdown
    // adds.
    client.Shutdown();
    EXPECT_EQ(client.TakeFaults(), std::vector<std::string>());
    EXPECT_FALSE(serverLog.Contains("GL ERROR"));
}

TEST_F(ServedFramesTest, AClientRendersAgainAfterTheServerClosedItsRestingConnection) {
    // This must stay longer than the server lets a client rest. If that limit grows past 11
    // seconds, the check for the disconnection below fails.
    constexpr auto kLongerThanARest = std::chrono::seconds(11);
    const LogCapture serverLog;
    Host client = NewHost(/*renderEngine=*/true);
    client.Open(standalone::ParseProject(kEverything));
    host_.Open(standalone::ParseProject(kEverything));
    ASSERT_EQ(client.RenderFrame().error, Error::None);

    std::this_thread::sleep_for(kLongerThanARest);
    EXPECT_TRUE(serverLog.Contains("SERVER: Client disconnected"));
    // The client is neither rebuilt nor given its project again: it must get frame 5 right with
    // what it still holds.
    const Frame served = client.RenderFrame({.frame = 5});
    ASSERT_EQ(served.error, Error::None) << serverLog.Text();
    EXPECT_TRUE(served.image.pixels == Render({.frame = 5}).pixels);
    client.Shutdown();
}

TEST_F(ServedFramesTest, TheServerTakesBothEndsOfEveryParameter) {
    Host client = NewHost(/*renderEngine=*/true);
    for (const bool highest : {false, true}) {
        // Opening the project anew for each pass puts a fresh instance in place of the one that
        // holds the other end's values.
        client.Open(standalone::ParseProject(
            R"({"composition": {"size": [8, 8]}, "layers": [{"type": "solid", "effects": [{}]}]})"));
        for (const hostapi::ParamDef& param : client.Params()) {
            // Picks one end for the whole pass: a popup of four choices gets 1 in the first pass
            // and 4 in the second, as choices count from 1. Parameters that are neither popups nor
            // float sliders keep their defaults.
            const auto set = [&](double low, double high) {
                client.SetParam(client.FirstInstance(), param.id, highest ? high : low);
            };
            if (ParamId{param.id} == ParamId::RenderMode) continue;  // "Unified" sends no frame.
            if (const auto* popup = param.As<hostapi::PopupParam>()) set(1, popup->choiceCount);
            if (const auto* slider = param.As<hostapi::FloatSliderParam>()) {
                set(slider->validMin, slider->validMax);
            }
        }
        // The progress callback asks to stop once one step is done, so the frame may well end with
        // an error. Only an internal error fails the test.
        const Frame frame =
            client.RenderFrame({.progress = [](int done, int) { return done < 1; }});
        EXPECT_NE(frame.error, Error::Internal) << highest;
    }
}

TEST_F(ServedFramesTest, FourProcessesShareASequence) {
    const test::TempFolder folder;
    const std::string project = folder.Write("project.json", kEverything);
    const LogCapture serverLog;

    // Two frames for each process, and the depth at which it renders them.
    const struct {
        int firstFrame;
        const char* depth;
        const char* extension;
    } kShares[] = {{0, "16", ".png"}, {2, "32", ".exr"}, {4, "8", ".png"}, {6, "8", ".png"}};
    // For the second share and the prefix "served" this gives `--frames 2-3 --depth 32` and an
    // output pattern ending in `served_####.exr`. Frame 2 is then looked for below as
    // `served_0002.exr`.
    const auto arguments = [&](const auto& share, const std::string& prefix) {
        return fmt::format("{} --frames {}-{} --depth {} -o {}", project, share.firstFrame,
                           share.firstFrame + 1, share.depth,
                           folder.Path(prefix + "_####" + share.extension));
    };

    // Not being render engines, these render by themselves.
    for (const auto& share : kShares) ASSERT_EQ(RunProgram(arguments(share, "local")), 0);
    // Checked before the served runs start, so that the same line found after them can only come
    // from those.
    EXPECT_FALSE(serverLog.Contains("SERVER: Accepted client"));
    {
        // The threads join when this vector goes at the end of the block, so all four processes
        // have ended before the log and the files are read.
        std::vector<std::jthread> clients;
        for (const auto& share : kShares) {
            // Each thread holds a copy of its share and does not depend on the loop variable,
            // which moves on while the thread starts.
            clients.emplace_back([&, share] {
                EXPECT_EQ(RunProgram(arguments(share, "served") + " --render-engine"), 0);
            });
        }
    }
    EXPECT_TRUE(serverLog.Contains("SERVER: Accepted client"));
    for (const auto& share : kShares) {
        for (const int frame : {share.firstFrame, share.firstFrame + 1}) {
            const std::string name = fmt::format("_{:04}{}", frame, share.extension);
            const std::vector<uint8_t> local = test::ReadBytes(folder.Path("local" + name));
            // Without this, two files that both read as empty would pass as equal.
            EXPECT_FALSE(local.empty());
            EXPECT_TRUE(test::ReadBytes(folder.Path("served" + name)) == local) << name;
        }
    }
}

TEST_F(ServedFramesTest, AClientLearnsWhyAFrameIsNotCompleteAndOutlivesItsServer) {
    Host client = NewHost(/*renderEngine=*/true);
    // Each call opens a new project in the same client, so the cases below also show that one
    // incomplete frame does not spoil the next.
    const auto render = [&](const std::string& effect) {
        client.Open(standalone::ParseProject(
            R"({"composition": {"size": [96, 64]}, "layers": [{"type": "solid", "effects": [)" +
            effect + "]}]}"));
        return client.RenderFrame();
    };
    const test::TempFolder folder;
    const std::string broken = folder.Write("broken.obj", "noise");
    // The file exists but holds no model; its path must come back to the client in the list of
    // what was left out.
    EXPECT_THAT(render(R"({"scene": {"models": [{"file": ")" + broken + R"("}]}})").leftOut,
                ElementsAre(HasSubstr(broken)));
    EXPECT_THAT(render(Ball(R"("104": 2, "119": 1000, "120": 1000, "121": 1000,)")).message,
                HasSubstr("particles"));
    // A plain frame after the two incomplete ones, and the reference for the frame rendered
    // without the server.
    const Frame served = render(Ball());
    EXPECT_EQ(served.error, Error::None);

    // Without its server, it renders by itself.
    host_.Shutdown();
    // The project is not opened again, so the client must render from the state it already has.
    // The pixels must match the served frame, and the empty message shows that losing the server
    // is not reported as a problem of the frame.
    const Frame alone = client.RenderFrame();
    EXPECT_EQ(alone.error, Error::None);
    EXPECT_EQ(alone.message, "");
    EXPECT_TRUE(alone.image.pixels == served.image.pixels);
}

}  // namespace
}  // namespace voxtrel
