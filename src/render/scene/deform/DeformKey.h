#pragma once

#include <string>

#include "foundation/records/DeformParams.h"
#include "foundation/scene/MaterialSettings.h"

namespace voxtrel {

/// One picture of a displacement, by where it comes from and by what it showed at the time.
struct DisplacementPicture {
    std::string path;
    uint64_t version = 0;  ///< 0 when there is none.

    bool operator==(const DisplacementPicture&) const = default;
};

/// What a group's material and its blend target together make of their displacement maps.
struct MapDisplacement {
    bool enabled = false;
    float amount = 0;
    float blur = 0;
    UvTransform uv;
    float blendFactor = 0;  ///< The weight of the second picture.
    DisplacementPicture picture;
    DisplacementPicture blendPicture;

    bool operator==(const MapDisplacement&) const = default;
};

/// Everything that decides the shape of a deformed group. Equal keys share one buffer.
struct DeformKey {
    bool HasNoise() const { return deform.deformEnabled && deform.displaceEnabled; }
    bool HasHeightMap() const { return HasNoise() || map.enabled; }

    DeformParams deform;
    bool deforming = false;  ///< The mesh takes the group's deformers, not only its material's.
    Float3 deformScale;
    Float3 modelFlip;
    UvTransform modelUv;
    MapDisplacement map;
    DisplacementMapping mapping{};
    float normalStrength = 0;
    float expand = 0;

    bool operator==(const DeformKey&) const = default;
};

}  // namespace voxtrel
