/*
 * Lets the instances of the effect on one layer report to each other and read their settings on
 * request. Requests go through Call, which answers for its own instance directly and reaches
 * another through the host, where AnswerInstanceRequest receives the same record. The record lies
 * on the caller's stack and a report writes into the caller's entry, so both must last until the
 * call returns.
 */
#include "host/road/LayerInstances.h"

#include "host/instance/InstanceState.h"
#include "host/instance/ReadInstance.h"
#include "host/params/ParamReaders.h"
#include "hostapi/PluginDescriptor.h"

namespace voxtrel {
namespace {

using namespace hostapi;

/// The extra record of a generic call.
struct InstanceCall {
    enum class Mode : int32_t { Report = 0, ReadParams = 1 };

    Mode mode;
    InstanceEntry* entry = nullptr;  ///< What a report fills in.
};

void Answer(CommandContext& context, const InstanceCall& call) {
    if (call.mode == InstanceCall::Mode::Report) {
        call.entry->unified = IsUnified(context);
        call.entry->sequenceData = context.in.sequenceData;
    } else if (call.mode == InstanceCall::Mode::ReadParams) {
        const LockedHandle<InstanceState> state(context, context.in.sequenceData);
        if (state) ReadInstanceSettings(context, *state);
    }
}

void Call(CommandContext& context, const InstanceEntry& entry, InstanceCall call) {
    // An instance is recognised as the caller's own by its sequence data.
    if (entry.sequenceData == context.in.sequenceData) return Answer(context, call);

    const Error error = context.Suite<EffectSuite>().CallGeneric(
        context.pluginId, entry.effect.Get(), context.CompTime(), &call);
    // Only failures are written, so a later success does not hide an earlier one.
    if (error != Error::None) context.result = error;
}

}  // namespace

std::vector<InstanceEntry> CollectInstances(CommandContext& context) {
    auto& effects = context.Suite<EffectSuite>();
    const LayerRef layer = context.EffectLayer();

    std::vector<InstanceEntry> entries;
    for (int32_t index = 0, count = effects.EffectCount(layer); index < count; ++index) {
        ScopedEffect effect(context, layer, index);
        if ((effects.Flags(effect.Get()) & kEffectActive) &&
            effects.MatchName(effect.Get()) == kVoxtrelDescriptor.matchName) {
            entries.push_back({std::move(effect)});
        }
    }

    // A single match is taken to be this instance, which spares the trip through the host. Among
    // several, the handles are still null and the reports fill them in.
    if (entries.size() == 1) entries.front().sequenceData = context.in.sequenceData;
    // The list no longer grows here, so the pointers to its entries stay valid.
    for (InstanceEntry& entry : entries) Call(context, entry, {InstanceCall::Mode::Report, &entry});
    return entries;
}

void RequestInstanceSettings(CommandContext& context, const InstanceEntry& entry) {
    Call(context, entry, {InstanceCall::Mode::ReadParams});
}

void AnswerInstanceRequest(CommandContext& context) {
    if (context.extra) Answer(context, context.Extra<InstanceCall>());
}

}  // namespace voxtrel
