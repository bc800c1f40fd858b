#pragma once

#include "foundation/scene/ModelSettings.h"

namespace voxtrel {

/// The settings of a scene item that decide whether it can share a built model with another.
struct GeometrySettings {
    static GeometrySettings Of(const ModelSettings& item) {
        return {.uvMapping = item.textureMapping,
                .normalThreshold = item.normalThreshold,
                .invertNormals = item.invertNormals,
                .normalsMode = item.normals,
                .flip = item.flip,
                .subdivisionLevel = item.subdivisionLevel,
                .edgeMode = item.edgeMode,
                .optimizeMesh = item.optimizeMesh};
    }

    TextureMapping uvMapping = TextureMapping::UV;
    float normalThreshold = kDefaultNormalThreshold;  ///< Degrees.
    bool invertNormals = false;                       ///< Applied when drawing, as is `flip`.
    NormalsMode normalsMode = NormalsMode::FromModel;
    std::array<bool, 3> flip{};
    int32_t subdivisionLevel = 0;
    int32_t edgeMode = 0;
    bool optimizeMesh = false;

    bool operator==(const GeometrySettings&) const = default;
};

}  // namespace voxtrel
