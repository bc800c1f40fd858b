/*
 * Finds the surface under a chosen point by drawing the instance once into a throwaway buffer with
 * picking switched on, and then puts a 3D null there. `CreatePickedNull` holds the render lock
 * throughout and creates the layer only after `PickSurface` has found something, so a miss adds
 * nothing to the composition. `PlaceNull` writes the position and, if asked to, the rotation from
 * `SurfaceOrientation`.
 */
#include "host/controls/PickedNull.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <vector>

#include "foundation/ScopeExit.h"
#include "host/controls/GroupNull.h"
#include "host/controls/OutsideRender.h"
#include "host/effect/Voxtrel.h"
#include "host/instance/InstanceState.h"
#include "host/params/ParamReaders.h"
#include "host/request/CompCamera.h"
#include "host/road/HostLayers.h"
#include "host/road/LensSamples.h"
#include "host/road/LocalBackend.h"
#include "host/road/RenderLock.h"
#include "render/scene/VoxtrelRenderer.h"

namespace voxtrel {
namespace {

using namespace hostapi;

constexpr int32_t kScratchBytesPerPixel = 4;

/// Renders one sample of the instance, and tells what it shows at a point in downsampled pixels.
std::optional<PickedModel> PickSurface(const ButtonAction& action, InstanceState& state,
                                       Float2 point) {
    Voxtrel& effect = *action.voxtrel;
    ReadInstanceOutsideRender(action, state);
    // A copy, so that preparing the sample's settings leaves the state's request as it was read.
    RenderRequest request = state.request;

    const Int2 size = GetFrameSize(action.context);
    // The product starts as size_t, which keeps it from overflowing an int: 30000 by 30000 pixels
    // take 3.6 billion bytes.
    std::vector<uint8_t> scratch(size_t{kScratchBytesPerPixel} * size.x * size.y);
    LocalBackend backend(effect);
    backend.SetOutput(
        {.buffer = {size.x, size.y, 1, size.x * kScratchBytesPerPixel, scratch.data()},
         .frameSize = size,
         .pixelFactor = static_cast<float>(action.context.in.pixelAspect.Inverse())});

    effect.renderer.picking = true;
    // Runs on the early returns too. On success `PickModelAt` has given its answer by then, and
    // the backend lets go of `scratch` before the vector is freed.
    const ScopeExit endPicking([&] {
        effect.renderer.picking = false;
        effect.renderer.handlePickingData();
        backend.SetOutput({});
    });

    if (backend.SetupFrame(state, request) != RenderStatus::Done) return std::nullopt;
    if (const auto block = PrepareSampleSettings(request, GetDownsample(action.context))) {
        backend.SetDepthOfField(*block);
    }
    if (backend.BuildParticles(state, request.camera) != RenderStatus::Done) return std::nullopt;
    backend.BeginSample(request);
    backend.SetRender(0, state);
    if (backend.RenderSample(1.0f) != RenderStatus::Done) return std::nullopt;
    return effect.GetModelRenderer().PickModelAt(point);
}

void PlaceNull(const ButtonAction& action, LayerRef layer, const PickedModel& surface) {
    const auto write = [&](LayerStream which, Float3 value) {
        ScopedStream(action.context, layer, which)
            .Write(action.compTime, {value.x, value.y, value.z});
    };
    write(LayerStream::Position, surface.position);
    if (!GetCheckboxParam(action.context, ParamId::OrientToSurface)) return;

    write(LayerStream::Orientation, SurfaceOrientation(surface.normal));
    // The orientation lays the null's y axis along the normal; this quarter turn about x then
    // brings the layer's plane onto the surface. The other two are zeroed so that they add
    // nothing.
    write(LayerStream::RotationX, {90, 0, 0});
    write(LayerStream::RotationY, {});
    write(LayerStream::RotationZ, {});
}

}  // namespace

Float3 SurfaceOrientation(Float3 normal) {
    constexpr float kParallelDistance = 0.00001f;
    constexpr float kDegreesPerRadian = 180.0f * std::numbers::inv_pi_v<float>;
    const Float3 zAxis(0, 0, 1);
    // A normal of (0, 0, -1) has no cross product with the z axis to build on. The -90 cancels the
    // x rotation of 90, which leaves the layer unturned.
    if (Length(normal + zAxis) <= kParallelDistance) return {-90, 0, 0};

    // `along`, `normal` and `side` become the null's x, y and z axes, from which the angles are
    // read as in the rotation expressions of group nulls. A normal of (1, 0, 0) gives an `along`
    // of (0, 0, 1) and a `side` of (0, 1, 0), and so (-90, 0, -90).
    const Float3 across = Normalized(Cross(normal, zAxis));
    const Float3 along = Normalized(Cross(across, normal));
    const Float3 side = Normalized(Cross(along, normal));
    // Rounding can push `side.x` just past 1, where the arcsine is not a number.
    return Float3(std::atan2(-side.y, side.z), std::asin(std::clamp(side.x, -1.0f, 1.0f)),
                  std::atan2(-normal.x, along.x)) *
           kDegreesPerRadian;
}

void CreatePickedNull(const ButtonAction& action) {
    CommandContext& context = action.context;
    if (action.voxtrel && !action.RequireRenderer()) return;

    const std::scoped_lock lock(RenderLock());
    const LockedHandle<InstanceState> state(context, context.in.sequenceData);
    std::optional<PickedModel> surface;
    if (action.voxtrel && state) {
        surface = PickSurface(action, *state, GetPointParam(context, ParamId::Select2DPosition));
    }
    // A surface is found only with a locked state, so `state` can be used from here on.
    if (!surface) return context.out.SetReturnMessage("Surface not selected.");

    const UndoGroup undo(context, "Create Null Pick");
    // Counted up only after a hit, so failed picks use up no numbers.
    const std::string name = fmt::format("Voxtrel Position {}", ++state->pickCount);
    PlaceNull(action, Create3DNullLayer(context, name), *surface);
}

}  // namespace voxtrel
