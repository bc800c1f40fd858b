/*
 * Pairs what is borrowed from the host with its return: constructors take a parameter, effect,
 * stream, value or undo group, and destructors give it back. A stream can be made from an effect
 * and a value is made from a stream, so nested scopes return the innermost first. The suites are
 * held by reference from the command's context, which must outlive these objects.
 */
#include "host/command/HostScopes.h"

namespace voxtrel {

using namespace hostapi;

CheckedOutParam::CheckedOutParam(CommandContext& context, int32_t hostIndex) : context_(context) {
    const InData& in = context.in;
    // Remembered because the destructor checks in only what the host agreed to check out.
    checkedOut_ =
        in.host->CheckoutParam(in.instance, hostIndex, in.Now(), in.timeStep, def_) == Error::None;
}

CheckedOutParam::~CheckedOutParam() {
    if (checkedOut_) context_.Host().CheckinParam(context_.in.instance, def_);
}

ScopedEffect::ScopedEffect(CommandContext& context)
    : suite_(context.Suite<EffectSuite>()),
      effect_(context.Suite<InterfaceSuite>().NewEffectForInstance(context.pluginId,
                                                                   context.in.instance)) {}

ScopedEffect::ScopedEffect(CommandContext& context, LayerRef layer, int32_t index)
    : suite_(context.Suite<EffectSuite>()),
      effect_(suite_.NewEffectByIndex(context.pluginId, layer, index)) {}

ScopedEffect::~ScopedEffect() {
    // A moved-from object holds null, so the reference is disposed of once, by its last owner.
    if (effect_) suite_.DisposeEffect(effect_);
}

ScopedStream::ScopedStream(CommandContext& context, const ScopedEffect& effect, int32_t hostIndex)
    : suite_(context.Suite<StreamSuite>()),
      plugin_(context.pluginId),
      stream_(suite_.NewEffectStream(plugin_, effect.Get(), hostIndex)) {}

ScopedStream::ScopedStream(CommandContext& context, LayerRef layer, LayerStream which)
    : suite_(context.Suite<StreamSuite>()),
      plugin_(context.pluginId),
      stream_(suite_.NewLayerStream(plugin_, layer, which)) {}

ScopedStream::ScopedStream(CommandContext& context, MaskRef mask, MaskStream which)
    : suite_(context.Suite<StreamSuite>()),
      plugin_(context.pluginId),
      stream_(suite_.NewMaskStream(plugin_, mask, which)) {}

ScopedStream::~ScopedStream() {
    if (stream_) suite_.DisposeStream(stream_);
}

void ScopedStream::Write(hostapi::Time compTime, const hostapi::StreamNumbers& numbers) const {
    // Starting from the stream's present value keeps whatever the host put in the fields that are
    // not set below.
    ScopedStreamValue value(*this, compTime);
    value->numbers = numbers;
    value->layerId = hostapi::kNoLayer;
    value.WriteBack();
}

ScopedStreamValue::ScopedStreamValue(const ScopedStream& stream, Time compTime)
    : stream_(stream),
      value_(stream.suite_.NewValue(stream.plugin_, stream.Get(), compTime,
                                    /*beforeExpression=*/true)) {}

ScopedStreamValue::~ScopedStreamValue() {
    if (value_.stream) stream_.suite_.DisposeValue(value_);
}

void ScopedStreamValue::WriteBack() const {
    stream_.suite_.SetValue(stream_.plugin_, stream_.Get(), value_);
}

UndoGroup::UndoGroup(CommandContext& context, std::string_view name)
    : suite_(context.Suite<UtilitySuite>()) {
    suite_.StartUndoGroup(name);
}

UndoGroup::~UndoGroup() {
    suite_.EndUndoGroup();
}

}  // namespace voxtrel
