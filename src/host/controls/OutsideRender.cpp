/*
 * Has the host render the sources of layer parameters, and passes the pixels on to the instance.
 * `RenderedLayer` keeps one checked-out frame for a scope, and each helper uploads or stores its
 * pixels before that scope ends. Texture layers are rendered at full size and each at its slot's
 * own time, emitter layers at the command's time and resolution. `ReadInstanceOutsideRender` then
 * goes on to the scene, the settings and the request, all of which end up in the instance state.
 */
#include "host/controls/OutsideRender.h"

#include <algorithm>
#include <cmath>

#include "host/instance/InstanceState.h"
#include "host/instance/PathLayers.h"
#include "host/instance/ReadInstance.h"
#include "host/request/BuildRenderRequest.h"
#include "host/request/CompCamera.h"
#include "host/road/HostLayers.h"
#include "host/road/LocalBackend.h"
#include "hostapi/ProjectSuites.h"

namespace voxtrel {
namespace {

using namespace hostapi;

/// The source of a layer parameter's layer at the command's current time, for a scope.
class RenderedLayer {
public:
    // Without a chosen layer or a source item both handles stay null, which `Pixels` and the
    // destructor take as nothing to read or give back.
    RenderedLayer(const ButtonAction& action, ParamId id, Int2 downsample)
        : context_(action.context) {
        const LayerRef layer = FindChosenLayer(context_, action.effect, id);
        const ItemRef item = layer ? context_.Suite<LayerSuite>().SourceItem(layer) : nullptr;
        if (!item) return;

        auto& options = context_.Suite<RenderOptionsSuite>();
        options_ = options.NewFromItem(context_.pluginId, item);
        options.SetTime(options_, context_.CompTime());
        options.SetWorldType(options_, WorldType::Bits8);
        options.SetDownsampleFactor(options_, downsample.x, downsample.y);
        frame_ = context_.Suite<RenderSuite>().RenderAndCheckoutFrame(options_);
    }
    ~RenderedLayer() {
        if (frame_) context_.Suite<RenderSuite>().CheckinFrame(frame_);
        if (options_) context_.Suite<RenderOptionsSuite>().Dispose(options_);
    }
    // A copy would check in the same frame and dispose of the same options twice.
    RenderedLayer(const RenderedLayer&) = delete;
    RenderedLayer& operator=(const RenderedLayer&) = delete;

    /// All zero when the parameter names no layer with pixels.
    OutputBufferDesc Pixels() const {
        if (!frame_) return {};
        const PixelWorld world =
            context_.Suite<WorldSuite>().Pixels(context_.Suite<RenderSuite>().FrameWorld(frame_));
        // The pixels belong to the checked-out frame, so the result must not outlive this object.
        return {world.width, world.height, 1, world.rowBytes, world.pixels};
    }

private:
    CommandContext& context_;
    RenderOptionsRef options_ = nullptr;
    FrameRef frame_ = nullptr;
};

void RenderLayerParamToTexture(const ButtonAction& action, InstanceState& state, int slot) {
    const TimeRestorer restorer(action.context);
    // This has to stand between its neighbours: the restorer before it, to undo the change, and
    // the layer after it, because its constructor reads the time. A slot without a layer still
    // uploads, with an all-zero description.
    action.context.in.currentTime = TextureLayerTime(action.context, slot);
    const RenderedLayer layer(action, TextureLayerId(slot), {1, 1});
    const LayerUpload upload{slot, layer.Pixels()};
    LocalBackend(*action.voxtrel).UploadLayers(state, {&upload, 1});
}

int32_t DownsampleFactor(Ratio resolution) {
    // A ratio of 1/2 gives 2. The lower limit matters for ratios above 1: 3/1 inverts to 0.33,
    // which would round to 0.
    return std::max(static_cast<int32_t>(std::lround(resolution.Inverse())), 1);
}

void RenderEmitterLayers(const ButtonAction& action, InstanceState& state) {
    const InData& in = action.context.in;
    for (int group = 0; group < kGroupCount; ++group) {
        if (!EmitsFromLayer(action.context, group)) continue;
        const RenderedLayer layer(
            action, IdOf(group, GroupParam::CustomLayer),
            {DownsampleFactor(in.downsampleX), DownsampleFactor(in.downsampleY)});
        StoreEmitterLayer(state, group, layer.Pixels());
    }
}

}  // namespace

void RenderLayerParamsToTextures(const ButtonAction& action, InstanceState& state) {
    // The textures will no longer be the ones that these stamps vouch for.
    state.layerStates = {};
    for (int slot = 0; slot < kTextureLayerSlotCount; ++slot) {
        RenderLayerParamToTexture(action, state, slot);
    }
}

void ReadInstanceOutsideRender(const ButtonAction& action, InstanceState& state) {
    CommandContext& context = action.context;
    RenderEmitterLayers(action, state);
    ReadSceneSettingsParam(context, state);
    ReadInstanceSettings(context, state);

    // A reference to the state's own request, so the changes below reach the state. The camera
    // comes last because reading it takes the request's near and far planes.
    RenderRequest& request = state.request = BuildRenderRequest(context);
    request.draft = false;
    request.camera = ReadCameraAndComp(context, request.nearPlane, request.farPlane);
}

}  // namespace voxtrel
