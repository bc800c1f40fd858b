/*
 * Copies what the host holds for an instance into its render state: the scene, the path layers and
 * the parameter values. The scene stays checked out only while it is assigned.
 */
#include "host/instance/ReadInstance.h"

#include "host/effect/PendingImports.h"
#include "host/instance/PathLayers.h"
#include "host/params/ParamReaders.h"
#include "host/params/ReadInstanceParams.h"

namespace voxtrel {

void ReadSceneSettingsParam(CommandContext& context, InstanceRenderState& state) {
    const CheckedOutScene scene(context);
    // Without a value, the working scene keeps its contents.
    if (!scene.Get()) return;
    if (HasPendingImports(*scene.Get())) {
        // The render completes them, which must not change the parameter.
        state.settings.scene->AssignCopy(*scene.Get());
    } else {
        state.settings.scene->AssignShared(*scene.Get());
    }
}

void ReadInstanceSettings(CommandContext& context, InstanceRenderState& state) {
    GatherPathLayers(context, state);
    ReadInstanceParams(context, state.settings);
}

}  // namespace voxtrel
