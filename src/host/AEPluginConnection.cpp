/*
 * Answers the host's commands by passing each one to a free function or a short-lived object, on
 * top of the set-up, locking and routing of the base class. The sequence commands share one stamp,
 * taken at global set-up, and the back end current at the time of the call. Handlers that use the
 * effect object allow for a process that has none. A frame is ordered in the pre-render step and
 * drawn in `Render`, under the render lock.
 */
#include "host/AEPluginConnection.h"

#include <algorithm>
#include <mutex>

#include "editor/dialogs/VoxtrelAbout.h"
#include "foundation/log/Profiler.h"
#include "host/effect/HostWindow.h"
#include "host/effect/Voxtrel.h"
#include "host/instance/SceneHandles.h"
#include "host/instance/SequenceData.h"
#include "host/params/ParamChanges.h"
#include "host/params/ParamReaders.h"
#include "host/params/ParamTable.h"
#include "host/replicator/RigTable.h"
#include "host/road/HostLayers.h"
#include "host/road/LayerInstances.h"
#include "host/road/LayerSampling.h"
#include "host/road/RenderLock.h"
#include "host/road/RenderRoad.h"
#include "platform/system/Clock.h"
#include "platform/window/EventLoop.h"

namespace voxtrel {
namespace {

using namespace hostapi;

// One sequence or animated model is enough; without a scene the answer is no.
bool SceneChangesOverTime(CommandContext& context) {
    const CheckedOutScene scene(context);
    return scene.Get() &&
           std::ranges::any_of(scene.Get()->CollectModels(), [](const SceneModel* model) {
               return model->sourceType == SourceType::Sequence || model->hasAnimation;
           });
}

// Clears as well as sets, so an answer from an earlier query does not linger; the other bits stay.
void SetOutFlag(OutData& out, OutFlag flag, bool on) {
    out.flags = on ? out.flags | flag : out.flags & ~flag;
}

}  // namespace

std::unique_ptr<Voxtrel> AEPluginConnection::CreateEffect() {
    return std::make_unique<Voxtrel>();
}

void AEPluginConnection::GlobalSetup(CommandContext& context) {
    AEPlugin::GlobalSetup(context);
    sessionStamp_ = platform::GetUnixTime();
}

// The images go first, while the effect object and the back end still exist: the base class lets
// go of both.
void AEPluginConnection::GlobalSetdown(CommandContext& context) {
    controls_.ReleaseImages(context);
    AEPlugin::GlobalSetdown(context);
}

// The dialog needs the effect object's window as owner and an empty answer from `ConnectDisplay`;
// otherwise the base class answers with plain text.
void AEPluginConnection::About(CommandContext& context) {
    if (!GetEffect() || !platform::ConnectDisplay().empty()) return AEPlugin::About(context);
    HostWindow owner(GetEffect()->hostWindow);
    VoxtrelAbout(owner.Get()).DoModal();
}

void AEPluginConnection::ParamsSetup(CommandContext& context) {
    // Qualified, because the bare name would find this member and hide the free function.
    voxtrel::ParamsSetup(context, NewSceneHandle(context));
}

void AEPluginConnection::UpdateParamsUI(CommandContext& context) {
    voxtrel::UpdateParamsUI(context, GetParamUiFacts());
}

void AEPluginConnection::UserChangedParam(CommandContext& context) {
    voxtrel::UserChangedParam(context);
}

void AEPluginConnection::ArbitraryCallback(CommandContext& context) {
    AnswerSceneCallback(context);
}

void AEPluginConnection::Event(CommandContext& context) {
    controls_.Event(context, GetEffect(), GetParamUiFacts());
}

Handle AEPluginConnection::SequenceSetup(CommandContext& context) {
    return GetSequenceData(context).Setup();
}

Handle AEPluginConnection::SequenceResetup(CommandContext& context, Handle flat) {
    return GetSequenceData(context).Resetup(flat);
}

Handle AEPluginConnection::SequenceFlatten(CommandContext& context, Handle state) {
    return GetSequenceData(context).Flatten(state);
}

void AEPluginConnection::SequenceSetdown(CommandContext& context, Handle state) {
    GetSequenceData(context).Setdown(state);
}

void AEPluginConnection::CompletelyGeneral(CommandContext& context) {
    AnswerInstanceRequest(context);
}

void AEPluginConnection::QueryDynamicFlags(CommandContext& context) {
    SetOutFlag(context.out, kOutNonParamVary, SceneChangesOverTime(context));
    SetOutFlag(context.out, kOutWideTimeInput, SamplesLayerAtRandomTime(context));
}

void AEPluginConnection::SmartPreRender(CommandContext& context) {
    AEPlugin::SmartPreRender(context);
    OrderSampledLayers(context);
}

void AEPluginConnection::Render(CommandContext& context) {
    // Without a server the caller already holds this lock on the same thread, so it must be one
    // that a thread can take twice.
    const std::scoped_lock lock(RenderLock());
    {
        // The inner block ends this section before the report below reads the profiler.
        const ProfileSection section("PluginRender", "AEPluginConnection::Render", 4896);
        AEPlugin::Render(context);
        // Still under the render lock, so this is the back end that was just given the output.
        if (context.result == Error::None) RenderInstance(context, *GetBackend());
    }
    Profiler::Instance().Report();
    Profiler::Instance().Reset();
}

// Built anew for each command, since the back end can be replaced when a render engine goes on
// alone.
SequenceData AEPluginConnection::GetSequenceData(CommandContext& context) const {
    return {context, GetBackend(), sessionStamp_};
}

ParamUiFacts AEPluginConnection::GetParamUiFacts() const {
    ParamUiFacts facts;
    if (const Voxtrel* effect = GetEffect()) {
        facts.multisampleTextures = effect->renderer.GetDevice().hasMultisampleTextures;
    }
    facts.rigChannelMap = [](const SceneModel& model) {
        const std::span<const int32_t> row = GetRigChannelMap(model);
        // An empty row becomes no map at all.
        return row.empty() ? std::nullopt : std::optional(row);
    };
    return facts;
}

}  // namespace voxtrel
