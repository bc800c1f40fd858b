#include "host/controls/ObjExportBridge.h"

#include <mutex>
#include <new>
#include <stdexcept>
#include <string>

#include "editor/dialogs/ExportObjWindow.h"
#include "foundation/log/Losses.h"
#include "host/controls/OutsideRender.h"
#include "host/effect/HostWindow.h"
#include "host/effect/Voxtrel.h"
#include "host/instance/InstanceState.h"
#include "host/params/ParamReaders.h"
#include "host/road/RenderLock.h"
#include "platform/gl/GLContext.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/dialogs/KXFileDialogs.h"

namespace voxtrel {
namespace {

constexpr KXPoint kWindowSize(400, 100);

constexpr char kLackOfMemory[] =
    "There was not enough memory for the export; export fewer copies, or lower the particle "
    "counts or the models' segments.";

/// "Group 1" follows "All Groups", which so becomes `kAllGroups`.
constexpr int32_t kFirstGroupChoice = 2;

/// Draws an instance into a file. It may run on any thread, while someone holds the render lock for
/// it and nobody holds the context.
struct ExportSceneToObjTask {
    Voxtrel& effect;
    InstanceState& state;
    int group;
    std::string path;

    /// What to tell the user, should it not succeed.
    std::string failure = "The export to " + path + " failed.";

    /// An allocation that fails on the way ends the export, which then says what to lower.
    bool Run(const ExportProgress& progress) {
        try {
            return Export(progress);
        } catch (const std::bad_alloc&) {
            return Fail(kLackOfMemory);
        } catch (const std::length_error&) {
            return Fail(kLackOfMemory);
        }
    }

    bool Export(const ExportProgress& progress) {
        const platform::SavedGLContext callers;
        if (!effect.renderer.SetContext()) return false;

        VoxtrelRenderer& renderer = effect.GetModelRenderer();
        const Float3 eye = state.request.camera.eyePosition;
        renderer.ClearDrawList();
        if (!effect.BuildParticles(state, eye, group)) return Fail(kTooManyParticlesMessage);
        effect.SetRender(0, state, eye);
        // The files name textures that are not there.
        LossScope writing;
        const ExportResult result = renderer.ExportObj(path, state.request, progress, &failure);
        state.losses.Add(writing.Take());
        if (result == ExportResult::Empty) return Fail(DescribeNothingToExport());
        return result == ExportResult::Done;
    }

    /// An export of no geometry leaves what the path held, and says why it is empty: a group or
    /// model past the budget, a file that gave nothing or a model that its host left out (each of
    /// which has a line of its own), models that are switched off, or none at all.
    std::string DescribeNothingToExport() const {
        const std::string unwritten = "Nothing is written to " + path + ": ";
        if (state.losses.HasLosses()) return unwritten + "all that it would hold is left out.";
        if (!state.unreadableModel.empty()) return kUnreadableModelMessage + state.unreadableModel;
        switch (state.shownModels) {
            case ShownModels::SwitchedOff:
                return unwritten + "every model that it would hold is switched off.";
            case ShownModels::SwitchedOn:
                return unwritten + "the models that it would hold give no geometry.";
            default: return "There is nothing to export.";
        }
    }

    bool Fail(std::string reason) {
        failure = std::move(reason);
        return false;
    }
};

/// What the file lacks, as the render tells it: a model or group left out past the budget, or a
/// file that gave nothing, a line each. A host that takes no lines hears the first.
void ReportLosses(CommandContext& context, const LossList& losses) {
    if (losses.IsEmpty()) return;
    hostapi::UtilitySuite* utility = context.suites.Find<hostapi::UtilitySuite>();
    if (!utility) return context.out.SetReturnMessage(losses.Lines().front());
    for (const std::string& line : losses.Lines()) utility->ReportInfo(context.pluginId, line);
}

/// False for a failure; being cancelled is none.
bool RunInWindow(KXObject* owner, ExportSceneToObjTask& task) {
    ExportObjWindow window(owner, kWindowSize, "Exporting to Obj",
                           [&](const ExportProgress& progress) { return task.Run(progress); });
    return window.RunExport() != ExportObjWindow::Outcome::Failed;
}

}  // namespace

void ExportObjFromControl(const ButtonAction& action) {
    CommandContext& context = action.context;
    if (!action.RequireRenderer()) return;

    HostWindow owner(context.Host().MainWindow());
    const std::string unattendedPath = context.Host().UnattendedSavePath();
    const bool attended = unattendedPath.empty();
    const std::string path = attended ? ChooseObjExportPath(owner.Get()) : unattendedPath;
    if (path.empty()) return;

    const std::scoped_lock lock(RenderLock());
    const LockedHandle<InstanceState> state(context, context.in.sequenceData);
    if (!state) return;
    ReadInstanceOutsideRender(action, *state);

    ExportSceneToObjTask task{*action.voxtrel, *state,
                              GetPopupParam(context, ParamId::GroupToExport) - kFirstGroupChoice,
                              path};
    const bool succeeded = attended ? RunInWindow(owner.Get(), task) : task.Run({});
    ReportLosses(context, state->losses);
    if (!succeeded) context.out.SetReturnMessage(task.failure);
}

}  // namespace voxtrel
