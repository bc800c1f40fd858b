#pragma once

#include <cstdint>

namespace voxtrel {

/// How a model gets its texture coordinates. The numbers are stored in scenes and presets.
enum class TextureMapping : int32_t {
    UV,
    Sphere,
    Box,
    BoxPreserveAspect,
    PlaneXY,
    PlaneYZ,
    PlaneXZ,
    Polygon,
    BoxRepeatPreserveAspect,
    BoxRepeat,
    CylinderX,
    CylinderY,
    CylinderZ,
};

}  // namespace voxtrel
