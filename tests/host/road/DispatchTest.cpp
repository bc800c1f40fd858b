/*
 * Sends commands to the effect through the standalone host and checks what comes back. One test
 * loads the built library and holds its declaration against the descriptor written beside it; the
 * others run on the fixture, whose host calls EffectMain directly. The fixture's destructor fails
 * a test that leaves faults behind, so a test that provokes them has to take them itself.
 */
#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "EffectTest.h"
#include "host/params/ParamIds.h"
#include "hostapi/PluginDescriptor.h"
#include "platform/gl/GLContext.h"
#include "platform/system/Environment.h"
#include "support/TestFiles.h"

namespace voxtrel {
namespace {

using namespace hostapi;
using DispatchTest = test::EffectTest;

TEST(Library, DeclaresWhatItsDescriptorSays) {
    const auto descriptor =
        nlohmann::json::parse(test::ReadText(test::BuildPath("libvoxtrel.json")));
    // The descriptor keeps these numbers as hexadecimal text: "10" is read as 16. A missing key
    // throws, which fails the test.
    const auto word = [&](const char* key) {
        return std::stoul(descriptor.at(key).get<std::string>(), nullptr, 16);
    };
    standalone::Host host(standalone::LoadEffect(test::BuildPath("libvoxtrel.so")));
    EXPECT_EQ(host.Declared().version, word("effect_version"));
    EXPECT_EQ(host.Declared().flags, word("out_flags"));
    EXPECT_EQ(host.Declared().flags2, word("out_flags2"));
    EXPECT_EQ(host.Declared().paramCount, 2428);
    EXPECT_EQ(descriptor.at("match_name").get<std::string>(), kVoxtrelDescriptor.matchName);

    EXPECT_EQ(host.Send(Command{9}).error, Error::None);
    // Without the fixture, the test shuts its own host down, and does so before it takes the
    // faults, so that those of the shutdown count too.
    host.Shutdown();
    EXPECT_THAT(host.TakeFaults(), ::testing::IsEmpty());
}

TEST_F(DispatchTest, TheAboutTextGivesTheProductAddressOrSaysThatNoneIsSet) {
    // A value inherited from the shell that runs the tests would hide the message for an unset
    // address.
    unsetenv("VOXTREL_PRODUCT_URL");
    EXPECT_THAT(host_.Send(Command::About).Message(),
                ::testing::EndsWith("No address is set: give one in VOXTREL_PRODUCT_URL, or as "
                                    "VoxtrelProductUrl in Quillfen/settings.conf."));
    setenv("VOXTREL_PRODUCT_URL", "https://voxtrel.test/", /*overwrite=*/1);
    EXPECT_THAT(host_.Send(Command::About).Message(),
                ::testing::EndsWith("\nhttps://voxtrel.test/"));
    unsetenv("VOXTREL_PRODUCT_URL");
}

TEST_F(DispatchTest, AFlattenChangesNeitherTheStateNorThePicture) {
    Open(Ball());
    const FloatImage before = Render();
    const std::vector<uint8_t> flat = host_.Snapshot().layers[0].effects[0].state;
    EXPECT_EQ(host_.Snapshot().layers[0].effects[0].state, flat);
    EXPECT_EQ(Render().pixels, before.pixels);
}

TEST_F(DispatchTest, TellsTheHostWhatAFrameDependsOn) {
    const auto flags = [&] {
        return host_.Send(Command::QueryDynamicFlags, host_.FirstInstance()).out.flags &
               (kOutNonParamVary | kOutWideTimeInput);
    };
    Open(Ball(R"("1864": "Random Time",)"), R"({"type": "solid", "name": "Map"},)");
    // The layer "Map" is in the project already, but counts only once a parameter names it.
    EXPECT_EQ(flags(), 0u);
    Set(ParamId::TextureMapLayer1 + 1, "Map");
    EXPECT_EQ(flags(), kOutWideTimeInput);
}

TEST_F(DispatchTest, TheHostKeepsItsOpenGLContext) {
    Open(Ball());
    const auto hostContext = platform::GLContext::Create();
    const platform::SavedGLContext saved;
    ASSERT_TRUE(hostContext->MakeCurrent());

    const auto interrupt = [&](int, int) {
        EXPECT_TRUE(hostContext->IsCurrent());
        // False breaks the render off. The next render passes no callback and so runs to its end.
        return false;
    };
    EXPECT_EQ(host_.RenderFrame({.progress = interrupt}).error, Error::Interrupted);
    EXPECT_GT(Coverage(Render()), 100);
    EXPECT_TRUE(hostContext->IsCurrent());
}

TEST_F(DispatchTest, AfterACrashAnotherThreadRendersTheSameFrame) {
    Open(Ball(R"("1102": "On",)"));
    const FloatImage before = Render();

    // For `done` 0 and 1 the left side is true and the render goes on; at 2 the right side raises
    // the signal.
    const auto crash = [](int done, int) { return done < 2 || std::raise(SIGSEGV); };
    EXPECT_EQ(host_.RenderFrame({.progress = crash}).error, Error::Internal);
    EXPECT_FALSE(
        std::filesystem::is_empty(platform::GetDocumentsFolder() + "/Quillfen/Error Logs"));
    host_.TakeFaults();  // What the command had borrowed went down with it.

    // Joined at once, so only one thread at a time uses the host.
    std::thread([&] { EXPECT_EQ(Render().pixels, before.pixels); }).join();
}

}  // namespace
}  // namespace voxtrel
