/*
 * Runs a piece of work on a second thread while the window that shows its progress stays modal on
 * the calling one. The two sides share three members: the atomics progress_ and cancelRequested_,
 * and succeeded_, which is plain and may be read only after the join. The thread never touches the
 * interface directly but posts messages, and OnUserMessage turns these into a redraw or the end of
 * the modal loop. Pressing Cancel therefore only raises a flag, and the window goes when the work
 * has returned.
 */
#include "editor/dialogs/ExportObjWindow.h"

#include <algorithm>

#include "editor/dialogs/DialogFrame.h"
#include "foundation/threads/KXThread.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/core/KXPaintContext.h"

namespace voxtrel {
namespace {

constexpr int kMargin = 10;
constexpr int kPercentMax = 100;
/// Cancel, from the window's bottom right corner.
constexpr KXPoint kCancelFromCorner(95, 33), kCancelSize(85, 23);
/// From the top: the title and the percentage, then the track; the note from the bottom.
constexpr int kTitleTop = 11, kPercentTop = 10;
constexpr int kTrackTop = 35, kTrackHeight = 18;
constexpr int kNoteFromBottom = 28;
constexpr float kFontSize = 10;
constexpr KXColor kTrackTopColor = HexColor(0xff363932);
constexpr KXColor kTrackBottomColor = HexColor(0xff303236);
constexpr KXColor kBar = HexColor(0xff8b5925);
constexpr KXColor kTrackFrame = HexColor(0xff646464);
constexpr KXColor kTitleColor = HexColor(0xc8ffffff);
constexpr KXColor kNoteColor = HexColor(0x96ffffff);

}  // namespace

/// The window joins it before it goes.
class ExportObjWindow::ExportObjThread : public KXThread {
public:
    explicit ExportObjThread(ExportObjWindow& window) : window_(window) {}
    // However the work has ended, and whatever it has reported.
    ~ExportObjThread() override { window_.PostUserMessage(kEnded); }

private:
    void Run() override {
        window_.succeeded_ = window_.work_([this](int32_t percent) {
            percent = std::clamp(percent, 0, kPercentMax);
            // Posts only when the value changes, so reports of 41, 41 and 42 cause two redraws
            // instead of three. As progress_ starts at 0, a first report of 0 posts nothing.
            if (window_.progress_.exchange(percent) != percent)
                window_.PostUserMessage(kProgressed);
            return window_.cancelRequested_.load();
        });
    }

    ExportObjWindow& window_;
};

ExportObjWindow::ExportObjWindow(KXObject* owner, KXPoint clientSize, const std::string& title,
                                 Work work)
    : KXWindow(owner, {}, clientSize, title), work_(std::move(work)) {
    CreateChild<KXSystemButton>(this, clientSize - kCancelFromCorner, kCancelSize, "Cancel")
        ->SetClickAction([this] { Close(); });
    CenterOnParent();
}

ExportObjWindow::Outcome ExportObjWindow::RunExport() {
    thread_ = KXThread::Start(std::make_unique<ExportObjThread>(*this));
    DoModal();
    // kEnded is posted from the thread object's destructor, so the loop can end while the thread
    // is still finishing. The join makes the plain succeeded_ readable here.
    thread_.join();
    if (succeeded_) return Outcome::Exported;
    // Success is tested first, so a cancel that comes too late to stop the work still gives
    // Exported.
    return cancelRequested_ ? Outcome::Cancelled : Outcome::Failed;
}

void ExportObjWindow::OnUserMessage(int value) {
    if (value == kEnded) {
        EndModal(kAccepted);
    } else {
        Redraw();
    }
}

bool ExportObjWindow::CanClose() {
    // The window stays, and stays alive to events, until the work has seen this and ended.
    cancelRequested_ = true;
    return false;
}

void ExportObjWindow::OnPaint(KXPaintContext& context) {
    const KXPoint size = GetSize();
    const int percent = progress_;
    context.FillRect(GetClientRect(), kDialogPage);

    const KXRect track(kMargin, kTrackTop, size.x - 2 * kMargin, kTrackHeight);
    context.FillVerticalGradient(track, kTrackTopColor, kTrackBottomColor);
    // Multiplies before dividing to keep integer precision: in a window 400 wide the track is 380,
    // and 41 percent fills 380 * 41 / 100 = 155 pixels.
    context.FillRect({track.x, track.y, track.width * percent / kPercentMax, track.height}, kBar);
    context.DrawRect({track.x - 1, track.y - 1, track.width + 2, track.height + 2}, kTrackFrame);

    context.SetFont("Tahoma", kFontSize, KXPaintContext::kBold);
    context.SetTextColor(kTitleColor);
    context.DrawText("Exporting...", {kMargin, kTitleTop});
    context.SetTextColor(kNoteColor);
    context.DrawText(std::to_string(percent) + "%", {size.x - kMargin, kPercentTop},
                     KXPaintContext::kRight);
    context.SetFont("Tahoma", kFontSize);
    context.DrawText("Export size doesn't match the import size.",
                     {kMargin, size.y - kNoteFromBottom});
}

}  // namespace voxtrel
