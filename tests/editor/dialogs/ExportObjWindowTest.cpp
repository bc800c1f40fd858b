/*
 * Runs export jobs through the modal export window and checks the outcome that RunExport returns
 * for each. A job reports its percentage through a callback, whose true return asks it to stop,
 * and its own result or exception decides the rest.
 */
#include "editor/dialogs/ExportObjWindow.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/ui/UiDriver.h"

namespace voxtrel::test {
namespace {

using Outcome = ExportObjWindow::Outcome;
using Progress = ExportObjWindow::Progress;

Outcome Export(ExportObjWindow::Work work) {
    return ExportObjWindow(nullptr, {400, 100}, "Exporting to Obj", std::move(work)).RunExport();
}

TEST(ExportObjWindowTest, ClosesHoweverTheWorkEnds) {
    const std::pair<ExportObjWindow::Work, Outcome> cases[] = {
        {[](const Progress& progress) { return !progress(100); }, Outcome::Exported},
        {[](const Progress&) { return false; }, Outcome::Failed},
        {[](const Progress&) -> bool { throw std::runtime_error("disk"); }, Outcome::Failed},
    };
    UiDriver ui;
    for (const auto& [work, outcome] : cases) {
        // The script does nothing, so the window has to close by itself when the job ends, whether
        // by true, false or an exception.
        ui.InNextDialog([](KXWindow&) {});
        EXPECT_EQ(Export(work), outcome);
    }
}

TEST(ExportObjWindowTest, ShowsTheProgressUntilCancelled) {
    UiDriver ui;
    ui.InNextDialog([&](KXWindow& window) {
        EXPECT_TRUE(ui.WaitUntil([&] { return ui.Shows("42%"); }));
        ui.Screenshot(window, "dialog-export");
        ui.ClickText("Cancel");
    });
    const auto work = [](const Progress& progress) {
        while (!progress(42)) std::this_thread::yield();
        // The callback returns true only after the click on Cancel, so this false has to be told
        // apart from the false of a failed job.
        return false;
    };
    EXPECT_EQ(Export(work), Outcome::Cancelled);
}

TEST(ExportObjWindowTest, RunsToTheEndWithNobodyWatching) {
    const auto work = [](const Progress& progress) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return !progress(50);
    };
    EXPECT_EQ(Export(work), Outcome::Exported);
}

}  // namespace
}  // namespace voxtrel::test
