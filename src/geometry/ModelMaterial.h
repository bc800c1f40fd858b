#pragma once

#include <array>
#include <string>

#include "foundation/math/Point.h"

namespace voxtrel {

struct ModelMaterialChannel {
    float gamma = 1;
    float contrast = 0;
    Float2 uvOffset{0, 0};
    Float2 uvScale{1, 1};
    std::string path;  ///< The texture file; empty for none.

    bool operator==(const ModelMaterialChannel&) const = default;
};

/// A material as its model file declared it. The defaults are a plain, opaque white.
struct ModelMaterial {
    static constexpr int kChannelCount = 7;

    std::string name;

    // The five colours and the eight scalars, in the order of the record.
    Float3 diffuseColor{1, 1, 1};
    Float3 specularColor{1, 1, 1};
    Float3 emissiveColor{1, 1, 1};
    Float3 reflectionColor{1, 1, 1};
    Float3 refractionColor{1, 1, 1};

    float diffuseAmount = 1;
    float specularExponent = 0;
    float ambientAmount = 1;
    float reflectionAmount = 0;
    float refractionAmount = 0;
    float emissiveAmount = 0;
    float opacity = 1;
    float shininess = 0.5f;

    /// Diffuse, specular, occlusion, illumination, bump, environment, reflection.
    std::array<ModelMaterialChannel, kChannelCount> channels;

    bool operator==(const ModelMaterial&) const = default;
};

}  // namespace voxtrel
