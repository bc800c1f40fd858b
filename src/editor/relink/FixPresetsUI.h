#pragma once

#include <thread>

#include "editor/relink/PresetRepair.h"
#include "ui/kx/core/KXTimer.h"
#include "ui/kx/core/KXWindow.h"

namespace voxtrel {

/// The "Relink Presets" window. It starts a `PresetRepair` on a thread of its own, shows the
/// progress and cannot be closed before the end; then it shows the report, and offers to move the
/// unused textures to the trash. Run it with `DoModal`.
class FixPresetsUI : public KXWindow {
public:
    FixPresetsUI(KXObject* owner, LibraryPaths& library, const Scene& openScene);

protected:
    void OnPaint(KXPaintContext& context) override;
    void OnTimer(int id) override;
    bool CanClose() override;

private:
    bool IsFinished() const;
    std::string DescribeProgress() const;
    void ShowReport();

    PresetRepair repair_;
    std::jthread thread_;  ///< After the repair, so that it is joined before that goes.
    KXTimer progressTimer_{this, 0};
};

}  // namespace voxtrel
