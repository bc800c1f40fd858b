#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

/// Runs an export on a thread of its own, and meanwhile shows its progress and offers "Cancel":
///
///     ExportObjWindow window(owner, {400, 100}, "Exporting to Obj", work);
///     if (window.RunExport() == ExportObjWindow::Outcome::Failed) { /* tell the artist */ }
class ExportObjWindow : public KXWindow {
public:
    /// Takes a percentage, and answers true when the export is to stop. It never waits.
    using Progress = std::function<bool(int32_t percent)>;
    /// Returns whether it succeeded.
    using Work = std::function<bool(const Progress& progress)>;

    enum class Outcome {
        Exported,
        Cancelled,
        Failed,  ///< The work returned false of its own accord, threw or crashed.
    };

    /// `owner` may be null.
    ExportObjWindow(KXObject* owner, KXPoint clientSize, const std::string& title, Work work);

    /// Once. Returns when the work has ended and the window has closed. With no display the work
    /// runs to its end unseen.
    [[nodiscard]] Outcome RunExport();

private:
    class ExportObjThread;
    enum Message { kProgressed, kEnded };

    void OnUserMessage(int value) override;
    void OnPaint(KXPaintContext& context) override;
    bool CanClose() override;

    Work work_;
    std::atomic<int32_t> progress_ = 0;
    std::atomic<bool> cancelRequested_ = false;
    bool succeeded_ = false;  ///< The thread's until it has been joined.
    std::jthread thread_;
};

}  // namespace voxtrel
