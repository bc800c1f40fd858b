/*
 * Moves pixels between the host and the renderer in two phases. In the pre-render, the input and
 * the sampled layers are ordered; in the render, the output is taken and cleared, the texture
 * layers go to the back end and the emitter layers are copied into the instance's state. Both
 * phases choose layers through the same helpers, so a change to an id or a condition there keeps
 * them in step. Trouble with the input or output ends up in the context's result, while a sampled
 * layer that cannot be had becomes an empty buffer.
 */
#include "host/road/HostLayers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "host/instance/InstanceState.h"
#include "host/params/ParamReaders.h"
#include "host/params/ParamTable.h"
#include "host/road/LayerSampling.h"

namespace voxtrel {
namespace {

using namespace hostapi;

// The sampled layers use their parameter ids as checkout ids in the same calls, so none of them
// may have the id 0.
constexpr int32_t kInputCheckoutId = 0;
constexpr size_t kChannelCount = 4;

// Asks for the full rectangle of the layer at the context's current time, so a caller that wants
// another moment must set that time first.
void CheckoutLayerParam(CommandContext& context, ParamId id) {
    const Size size = GetLayerParam(context, id).size;
    CheckoutResult unused;
    context.Extra<PreRenderExtra>().callbacks->CheckoutLayer(
        HostIndexOf(id), static_cast<int32_t>(id), {{0, 0, size.width, size.height}},
        context.in.Now(), context.in.timeStep, unused);
}

OutputBufferDesc Describe(const CommandContext& context, const PixelWorld* world) {
    if (!world || !world->pixels) return {};
    // A depth of 8, 16 or 32 bits gives 1, 2 or 4 bytes.
    const int32_t bytesPerChannel = context.Extra<SmartRenderExtra>().bitDepth / 8;
    return {world->width, world->height, bytesPerChannel, world->rowBytes, world->pixels};
}

/// A layer that the host cannot give counts as none.
OutputBufferDesc CheckoutLayerPixels(CommandContext& context, ParamId id) {
    const PixelWorld* world = nullptr;
    const Error error = context.Extra<SmartRenderExtra>().callbacks->CheckoutLayerPixels(
        static_cast<int32_t>(id), world);
    return error == Error::None ? Describe(context, world) : OutputBufferDesc();
}

/// The padding of a row is not ours to touch.
size_t PixelBytesPerRow(const OutputBufferDesc& buffer) {
    // The product is formed in size_t because the first factor is one. A row 100 pixels wide at 2
    // bytes per channel has 800 bytes of pixels, even if the host's rows lie further apart.
    return kChannelCount * buffer.bytesPerChannel * buffer.width;
}

void ClearPixels(const OutputBufferDesc& buffer) {
    for (int32_t y = 0; y < buffer.height; ++y) {
        std::memset(buffer.Row(y), 0, PixelBytesPerRow(buffer));
    }
}

// The returned buffer points into the storage, which the caller must keep alive and leave
// unresized for as long as the buffer is used.
OutputBufferDesc CopyPixels(const OutputBufferDesc& source, std::vector<uint8_t>& storage) {
    OutputBufferDesc copy = source;
    // The copy's rows are packed, so it needs no room for the host's padding.
    copy.rowBytes = static_cast<int32_t>(PixelBytesPerRow(source));
    storage.resize(copy.SizeInBytes());
    // An empty vector may return a pointer that is not null, so a layer without pixels is marked
    // as such explicitly.
    copy.pixels = storage.empty() ? nullptr : storage.data();
    for (int32_t y = 0; y < copy.height; ++y) {
        std::copy_n(source.Row(y), copy.rowBytes, copy.Row(y));
    }
    return copy;
}

// Rounds up, so a partly covered last pixel counts: 1081 at 1/2 gives 541. Working in double keeps
// the product from overflowing an integer.
int32_t Downsampled(int32_t length, Ratio factor) {
    return static_cast<int32_t>(
        std::ceil(static_cast<double>(length) * factor.numerator / factor.denominator));
}

/// Compares the host's stamp of a texture layer with the last one, and keeps it.
bool LayerUploadCheck(CommandContext& context, int slot, ParamState& lastState) {
    auto* params = context.suites.Find<ParamUtilsSuite>();
    if (!params) return false;

    const TimeRestorer restorer(context);
    // The stamp is taken at the moment that the slot shows. The restorer puts the command's time
    // back on return.
    context.in.currentTime = TextureLayerTime(context, slot);
    const ParamState state = params->CurrentState(
        context.in.instance, HostIndexOf(TextureLayerId(slot)), context.CompTime());
    // The exchange stores the new stamp and yields the old one, so asking twice in a row reports a
    // change only once.
    return std::exchange(lastState, state) != state;
}

}  // namespace

// Slot 0 is the override layer, and the maps follow one behind their slots: slot 3 is
// TextureMapLayer1 + 2, or map 2 counted from 0.
ParamId TextureLayerId(int slot) {
    return slot == 0 ? ParamId::OverrideLayer : ParamId::TextureMapLayer1 + (slot - 1);
}

int32_t TextureLayerTime(CommandContext& context, int slot) {
    return slot == 0 ? context.in.currentTime : TextureMapTime(context, slot - 1);
}

bool EmitsFromLayer(CommandContext& context, int group) {
    const ReplicatorShape shape{GetPopupParam(context, IdOf(group, GroupParam::ReplicatorShape)) -
                                1};
    return shape == ReplicatorShape::Layer || shape == ReplicatorShape::LayerGrid;
}

// The settings hold only a view of the pixels, which belong to emitterPixels of the same state;
// the two must be replaced together.
void StoreEmitterLayer(InstanceState& state, int group, const OutputBufferDesc& layer) {
    state.settings.groups[group].emitterLayer = CopyPixels(layer, state.emitterPixels[group]);
}

Int2 GetFrameSize(const CommandContext& context) {
    const InData& in = context.in;
    return {Downsampled(in.width, in.downsampleX), Downsampled(in.height, in.downsampleY)};
}

void OrderInputLayer(CommandContext& context) {
    auto& preRender = context.Extra<PreRenderExtra>();
    CheckoutResult input;
    context.result =
        preRender.callbacks->CheckoutLayer(kInputLayerIndex, kInputCheckoutId, preRender.request,
                                           context.in.Now(), context.in.timeStep, input);
    // The rectangles are joined to what the pre-render already holds, not put in its place.
    preRender.resultRect = preRender.resultRect.Union(input.resultRect);
    preRender.maxResultRect = preRender.maxResultRect.Union(input.maxResultRect);
}

void OrderSampledLayers(CommandContext& context) {
    for (int slot = 0; slot < kTextureLayerSlotCount; ++slot) {
        // Restoring the time within each turn matters, because the next slot's time is worked out
        // from the current time and would otherwise start from this slot's.
        const TimeRestorer restorer(context);
        context.in.currentTime = TextureLayerTime(context, slot);
        CheckoutLayerParam(context, TextureLayerId(slot));
    }
    // The emitter layers are ordered at the command's own time, and only for groups whose shape
    // uses one.
    for (int group = 0; group < kGroupCount; ++group) {
        if (EmitsFromLayer(context, group)) {
            CheckoutLayerParam(context, IdOf(group, GroupParam::CustomLayer));
        }
    }
}

std::optional<FrameOutput> CheckoutOutput(CommandContext& context) {
    SmartRenderCallbacks& host = *context.Extra<SmartRenderExtra>().callbacks;

    // The effect draws over nothing, but the host gives no output before the input is taken.
    const PixelWorld* input = nullptr;
    const PixelWorld* output = nullptr;
    context.result = host.CheckoutLayerPixels(kInputCheckoutId, input);
    if (context.result == Error::None) context.result = host.CheckoutOutput(output);
    // A host that reports success without an output is treated as a failure, since the output is
    // dereferenced below.
    if (context.result == Error::None && !output) context.result = Error::Internal;
    if (context.result != Error::None) return std::nullopt;

    const Int2 size = GetFrameSize(context);
    const OutputBufferDesc buffer = Describe(context, output);
    ClearPixels(buffer);
    // The frame is never smaller than the buffer: a frame width of 960 with a buffer of 1000 gives
    // 1000. Negative origins become 0.
    return FrameOutput{
        .buffer = buffer,
        .frameSize = {std::max(size.x, buffer.width), std::max(size.y, buffer.height)},
        .origin = {std::max(output->origin.x, 0), std::max(output->origin.y, 0)},
        .pixelFactor = static_cast<float>(context.in.pixelAspect.Inverse()),
    };
}

void CheckoutLayerTextures(CommandContext& context, InstanceState& state, RenderBackend& backend) {
    std::array<LayerUpload, kTextureLayerSlotCount> uploads;
    for (int slot = 0; slot < kTextureLayerSlotCount; ++slot) {
        // The check runs even for a slot without pixels, so the kept stamp follows each render.
        uploads[slot] = {slot, CheckoutLayerPixels(context, TextureLayerId(slot)),
                         LayerUploadCheck(context, slot, state.layerStates[slot])};
    }
    backend.UploadLayers(state, uploads);

    for (int group = 0; group < kGroupCount; ++group) {
        const OutputBufferDesc layer =
            EmitsFromLayer(context, group)
                ? CheckoutLayerPixels(context, IdOf(group, GroupParam::CustomLayer))
                : OutputBufferDesc();
        // A group that no longer emits from a layer stores an empty one, which replaces the pixels
        // of an earlier frame.
        StoreEmitterLayer(state, group, layer);
    }
}

}  // namespace voxtrel
