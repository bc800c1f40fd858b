#pragma once

#include "foundation/math/Point.h"

namespace voxtrel {

inline constexpr int kAuxChannelCount = 10;

/// One of a group's animatable offsets, which models and meshes subscribe to by number. The
/// defaults change nothing.
struct AuxChannel {
    Float3 position;  ///< In the renderer's orientation.
    Float3 scale{1.0f, 1.0f, 1.0f};
    Float3 rotation;  ///< In radians.
    float forceOpacity = 1.0f;
    Float2 uvOffset;
};

}  // namespace voxtrel
