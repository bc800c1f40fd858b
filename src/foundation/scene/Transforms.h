#pragma once

/// From the placements that the artist enters (y down, degrees) to the renderer's matrices (y up).
/// Pure computations.

#include <span>

#include "foundation/animation/AnimationData.h"
#include "foundation/records/AuxChannel.h"
#include "foundation/scene/SceneModel.h"

namespace voxtrel {

/// Between the host's orientation and the renderer's, either way.
constexpr Float3 FlipY(Float3 p) {
    return {p.x, -p.y, p.z};
}

struct BlendWeights {
    float position = 0, rotation = 0, scale = 0;
};

/// The animation engine's morph of an item into its partner in another group.
template <typename Item>
struct TransformBlend {
    const Item* partner = nullptr;  ///< Null for no blend.
    std::span<const AuxChannel> auxChannels;
    BlendWeights weights;
};

struct ModelTransformInputs {
    const ModelBounds* bounds = nullptr;  ///< Of the geometry that is drawn.
    /// Of the geometry that sets the scale: the same, or the first frame's of a sequence.
    const ModelBounds* reference = nullptr;
    std::span<const AuxChannel> auxChannels;
    TransformBlend<SceneModel> blend;
    const SceneModel* stopAt = nullptr;  ///< A folder, or the model itself, where the chain ends.
    bool skipAlignment = false;          ///< Leaves out the model's natural size as well.
    bool skipAux = false;                ///< For the model itself; folders always take theirs.
};

struct MeshTransformInputs {
    Float3 centre;  ///< Of the mesh, within its model's geometry.
    const ModelBounds* reference = nullptr;
    std::span<const AuxChannel> auxChannels;
    TransformBlend<SceneMesh> blend;
    bool skipAux = false;
};

/// The scale that brings normalised geometry back to its file's size; 1 for a model that stays
/// normalised, and when either is null.
float GetNaturalSize(const SceneModel* model, const ModelBounds* reference);

/// Includes the model's folders. The identity for a null model.
Matrix4 ComputeModelWorldMatrix(const SceneModel* model, const ModelTransformInputs& inputs = {});

/// The mesh's transform within its model, to be followed by the model's.
Matrix4 ComputeMeshWorldMatrix(const SceneMesh& mesh, const MeshTransformInputs& inputs = {});

/// The shift that brings the aligned side of the geometry to the origin. `sizeFactor` is the
/// reference's size over the geometry's.
Float3 ComputeAlignmentOffset(Alignment alignment, const ModelBounds& bounds,
                              const ModelBounds& reference, float sizeFactor);

}  // namespace voxtrel
