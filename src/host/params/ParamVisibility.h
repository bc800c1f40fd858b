#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "host/command/CommandContext.h"

namespace voxtrel {

class SceneModel;

/// What the rules of visibility need to know beyond the parameters.
struct ParamUiFacts {
    /// False when this process has a renderer whose OpenGL lacks "GL_ARB_texture_multisample".
    bool multisampleTextures = true;

    /// A model's row of the rig table: for each rig control, a channel or -1. Nothing for a model
    /// without a rig. When this is not set, no model has one.
    std::function<std::optional<std::span<const int32_t>>(const SceneModel&)> rigChannelMap;
};

/// Hides every parameter that the present choices make meaningless, and shows the others.
void UpdateParamsUI(CommandContext& context, const ParamUiFacts& facts);

}  // namespace voxtrel
