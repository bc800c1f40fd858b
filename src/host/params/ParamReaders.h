#pragma once

// Each reader gives a parameter's value at the command's current time, and zero for a parameter of
// another kind.

#include <cstdint>

#include "foundation/math/Point.h"
#include "host/command/HostScopes.h"
#include "host/params/ParamIds.h"

namespace voxtrel {

class Scene;

float GetFloatParam(CommandContext& context, ParamId id);
/// In downsampled layer pixels.
Float2 GetPointParam(CommandContext& context, ParamId id);
/// In radians.
float GetAngleParam(CommandContext& context, ParamId id);
/// The first choice is 1.
int32_t GetPopupParam(CommandContext& context, ParamId id);
bool GetCheckboxParam(CommandContext& context, ParamId id);
Float4 GetColorParam(CommandContext& context, ParamId id);
hostapi::LayerParam GetLayerParam(CommandContext& context, ParamId id);

/// Whether "Render Mode" leaves the drawing to another instance on the layer.
bool IsUnified(CommandContext& context);

/// Adds a half and truncates toward zero, so that -2.7 becomes -2.
inline int32_t RoundHalfUp(float value) {
    return static_cast<int32_t>(value + 0.5f);
}

/// The scene of the "Scene Settings" parameter, for a scope.
class CheckedOutScene {
public:
    explicit CheckedOutScene(CommandContext& context);

    /// Null when the host has no value.
    Scene* Get() const { return scene_.Get(); }

private:
    CheckedOutParam param_;
    LockedHandle<Scene> scene_;
};

}  // namespace voxtrel
