#pragma once

#include <cstdint>
#include <vector>

#include "foundation/math/Matrix4.h"
#include "foundation/records/DeformParams.h"

namespace voxtrel {

class GpuModel;
class SceneModel;

/// How one mesh of one model instance is drawn. The defaults draw it as it is.
struct MeshDrawState {
    /// Fills the four inverses from `deform`. A singular frame takes the inverse before it.
    void InvertDeformFrames();

    bool visible = true;
    Matrix4 world;
    bool mirrored = false;  ///< Its winding is reversed; set by `BuildMirrorCopies`.
    int64_t pickingId = 0;  ///< The `SceneMesh`'s serial. Picking reports its low 32 bits.
    Float4 tint{1, 1, 1, 1};
    Float2 uvOffset;

    float blendRatio = 0;  ///< The weight of the secondary model's material.
    /// Displacement follows this mesh's own ratio, not the mean over the model's instances.
    bool ownBlendRatio = false;

    DeformParams deform;
    Float3 deformScale{1};
    Matrix4 deformOrientationInv;
    Matrix4 bendOrientationInv;
    Matrix4 twistOrientationInv;
    Matrix4 taperOrientationInv;
};

/// One model instance of the sample being set up. The models it names must live until the sample
/// has been rendered or the list cleared.
struct DrawItem {
    SceneModel* model = nullptr;
    /// Its materials are blended over the first model's, on the same geometry. May be null.
    SceneModel* secondaryModel = nullptr;
    GpuModel* gpuModel = nullptr;
    Matrix4 world;
    float sortKey = 0;                  ///< The squared distance from the camera.
    std::vector<MeshDrawState> meshes;  ///< One for each mesh of `gpuModel`.
    int64_t ownerTag = 0;               ///< The effect instance whose texture layers apply.
};

}  // namespace voxtrel
