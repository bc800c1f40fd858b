#include "host/controls/SceneSetupBridge.h"

#include <mutex>
#include <utility>

#include "editor/window/ModelOptionsUI.h"
#include "host/controls/OutsideRender.h"
#include "host/effect/HostWindow.h"
#include "host/effect/Voxtrel.h"
#include "host/instance/InstanceState.h"
#include "host/instance/PathLayers.h"
#include "host/params/ParamTable.h"
#include "host/road/RenderLock.h"
#include "platform/gl/GLContext.h"
#include "platform/window/EventLoop.h"
#include "platform/window/Input.h"
#include "platform/window/Keys.h"
#include "render/scene/VoxtrelRenderer.h"

namespace voxtrel {
namespace {

/// Gives the renderer the instance's layers as those of the only instance, which the editor shows.
void HandOverLayers(const ButtonAction& action, InstanceState& state) {
    RenderLayerParamsToTextures(action, state);
    GatherTextureNames(action.context, state);
    GatherPathLayers(action.context, state);

    Voxtrel& effect = *action.voxtrel;
    const platform::SavedGLContext callers;
    effect.renderer.SetContext();
    effect.GetModelRenderer().ClearDrawList();
    effect.GetModelRenderer().SetEnvironmentHostTexture(state.overrideTexture.texture);
    effect.RegisterInstanceTextures(0, state);
}

/// True when the user has saved; `scene` is then the edited one.
bool OpenSceneSetup(Voxtrel& effect, InstanceState& state, Scene& scene) {
    // The editor's worker takes the context to its own thread.
    const platform::SavedGLContext callers;
    effect.renderer.ReleaseContext();

    VoxtrelRenderer& renderer = effect.GetModelRenderer();
    HostWindow owner(effect.hostWindow);
    ModelOptionsUI editor(owner.Get(), effect.GetLibraryRoot(), renderer,
                          std::exchange(state.reload, false));
    renderer.GetLibrary().Rescan();
    editor.LoadScene(scene);
    // Shift is the way out of a remembered state that has gone wrong.
    editor.Prepare(platform::IsKeyDown(key::kShift) ? nullptr : &state.editor);
    if (editor.DoModal() != KXWindow::kAccepted) return false;

    state.emitterVertices.Clear();
    state.editor = editor.GetMemory();
    scene.AssignCopy(editor.GetScene());
    return true;
}

}  // namespace

void OpenSceneSetupFromControl(const ButtonAction& action) {
    CommandContext& context = action.context;
    if (const std::string failure = platform::ConnectDisplay(); !failure.empty()) {
        return context.out.SetReturnMessage("Scene Setup needs a display: " + failure + ".");
    }
    if (!action.RequireRenderer()) return;

    const std::scoped_lock lock(RenderLock());
    const ScopedStream stream(context, action.effect, HostIndexOf(ParamId::SceneSettings));
    const ScopedStreamValue value(stream, action.compTime);
    const LockedHandle<Scene> scene(context, value->arbitrary);
    const LockedHandle<InstanceState> state(context, context.in.sequenceData);
    if (!scene || !state) return;

    HandOverLayers(action, *state);
    if (OpenSceneSetup(*action.voxtrel, *state, *scene)) value.WriteBack();
    UpdateParamsUI(context, action.uiFacts);
}

}  // namespace voxtrel
