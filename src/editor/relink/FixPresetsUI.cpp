/*
 * Runs a preset repair on a worker thread while a timer repaints the window with its progress.
 * Once the repair is finished, a timer tick stops the timer, shows the report and may offer to
 * trash unused textures. Until then closing is refused with a message. The window reads the report
 * only after the finish, as the worker is still filling it before.
 */
#include "editor/relink/FixPresetsUI.h"

#include "editor/dialogs/RichTextWindow.h"
#include "foundation/text/Format.h"
#include "foundation/threads/KXThread.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/dialogs/KXPopupDialog.h"

namespace voxtrel {
namespace {

constexpr KXPoint kClientSize{250, 70};
constexpr KXPoint kReportSize{500, 400};
constexpr int kProgressIntervalMs = 50;
constexpr KXColor kBackground = HexColor(0xff141211);
constexpr KXColor kText = HexColor(0xffafafaf);

class FixPresetsThread : public KXThread {
public:
    explicit FixPresetsThread(PresetRepair& repair) : repair_(repair) {}
    // PresetRepair::Run returns with the state still at Relinking. Finish is called only here,
    // when the thread object goes, and so also after a Run that was left early.
    ~FixPresetsThread() override { repair_.Finish(); }

private:
    void Run() override { repair_.Run(); }

    PresetRepair& repair_;
};

}  // namespace

FixPresetsUI::FixPresetsUI(KXObject* owner, LibraryPaths& library, const Scene& openScene)
    : KXWindow(owner, {}, kClientSize, "Relink Presets"),
      repair_(library, openScene),
      thread_(KXThread::Start(std::make_unique<FixPresetsThread>(repair_))) {
    progressTimer_.Start(kProgressIntervalMs);
    CenterOnParent();
}

bool FixPresetsUI::IsFinished() const {
    return repair_.GetState() == PresetRepair::RelinkState::Finished;
}

std::string FixPresetsUI::DescribeProgress() const {
    switch (repair_.GetState()) {
        case PresetRepair::RelinkState::Counting:
            // The number still grows in this phase, as presets are being found.
            return FormatText("Counting Presets... (%d)", repair_.GetPresetCount());
        case PresetRepair::RelinkState::Relinking:
            // Bevel presets are in neither number, so the two can be equal while those and the
            // unused textures are still being worked on.
            return FormatText("Relinking Presets... (%d/%d)", repair_.GetProcessedCount(),
                              repair_.GetPresetCount());
        case PresetRepair::RelinkState::Finished: break;
    }
    return "Finished Relinking.";
}

void FixPresetsUI::OnPaint(KXPaintContext& context) {
    const KXRect area{0, 0, GetSize().x, GetSize().y};
    context.FillRect(area, kBackground);
    context.SetTextColor(kText);
    context.SetFont("Tahoma", 11);
    context.DrawText(DescribeProgress(), area, KXPaintContext::kCenter | KXPaintContext::kMiddle);
}

void FixPresetsUI::OnTimer(int /*id*/) {
    Redraw();
    // The report waits while the artist is being asked for patience.
    if (!IsFinished() || !IsEnabled()) return;
    // Stopped first: the report is modal, and a further tick during it could open a second one.
    progressTimer_.Stop();
    ShowReport();
}

void FixPresetsUI::ShowReport() {
    const RepairReport& report = repair_.GetReport();
    RichTextWindow(this, kReportSize, "Relink Report", report.ToRtf()).DoModal();
    // A preset that could not be read may use textures that nothing else does, so a single one is
    // enough to withhold the offer.
    if (report.unusedTextures.empty() || !report.readEveryPreset) return;

    KXPopupDialog question(this, "Delete unused textures?",
                           "Do you want to delete unused textures?", KXPopupDialog::Buttons::YesNo);
    if (question.DoModal() == kAccepted) repair_.TrashUnusedTextures();
}

bool FixPresetsUI::CanClose() {
    if (IsFinished()) return true;
    KXPopupDialog(this, "Error", "Please wait while relinking finishes.").DoModal();
    return false;
}

}  // namespace voxtrel
