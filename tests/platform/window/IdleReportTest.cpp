#include <gtest/gtest.h>

#include <chrono>
#include <utility>

#include "platform/system/FileSystem.h"
#include "platform/window/EventLoop.h"
#include "platform/window/IdleReport.h"
#include "support/TestFiles.h"
#include "support/ui/UiDriver.h"

namespace voxtrel::platform {
namespace {

constexpr int kPatienceMs = 30'000;
/// Long enough for many turns of the report's timer.
constexpr int kQuietMs = 300;

struct IdleReportTest : ::testing::Test {
    void Ask(std::string_view question) { ASSERT_TRUE(SaveFile(path, question)); }
    std::string Read() const {
        const auto bytes = ReadFile(path);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    bool IsAnswered(std::string_view question) const {
        return Read() == "idle " + std::string(question) + "\n";
    }

    test::UiDriver ui;
    test::TempFolder folder;
    const std::string path = folder.Path("idle");
    IdleReport report{path};
};

TEST_F(IdleReportTest, WaitsForTheWorkInHandAndAnswersEveryQuestion) {
    bool busy = true;
    const BusySign sign([&] { return busy; });
    Ask("1\n");
    ui.Wait(kQuietMs);
    EXPECT_EQ(Read(), "1\n");

    busy = false;
    ASSERT_TRUE(ui.WaitUntil([&] { return IsAnswered("1"); }, kPatienceMs));
    Ask("2\n");
    ASSERT_TRUE(ui.WaitUntil([&] { return IsAnswered("2"); }, kPatienceMs));
    // A second script against the same window counts from 1 again.
    Ask("1\n");
    ASSERT_TRUE(ui.WaitUntil([&] { return IsAnswered("1"); }, kPatienceMs));
}

// What the report handles may open a dialog, whose loop runs until the script answers: the answer
// has to come from inside that loop. A task that the report itself runs stands for the input.
TEST_F(IdleReportTest, AnswersFromTheLoopOfADialogThatItsInputOpened) {
    bool posted = false, answeredInside = false;
    const auto dialog = [&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!IsAnswered("1") && std::chrono::steady_clock::now() < end) ProcessEvents();
        answeredInside = IsAnswered("1");
    };
    const BusySign sign([&] {
        if (!std::exchange(posted, true)) PostTask(dialog);
        return false;
    });
    Ask("1");
    ASSERT_TRUE(ui.WaitUntil([&] { return answeredInside; }, kPatienceMs));
    ui.Wait(kQuietMs);
    EXPECT_TRUE(IsAnswered("1"));
}

}  // namespace
}  // namespace voxtrel::platform
