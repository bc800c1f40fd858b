#pragma once

/// The steps from a copy to its draw items that a plain group and the animation engine share.

#include <span>

#include "host/params/InstanceSettings.h"
#include "host/replicator/GroupEntry.h"
#include "render/scene/DrawItem.h"

namespace voxtrel {

constexpr bool IsSwitchedOn(MeshSwitch own, bool modelDefault) {
    return own == MeshSwitch::On || (own == MeshSwitch::Inherit && modelDefault);
}

/// Whether there is a model, and it reflects the scene around it.
bool IsReflectionSource(const SceneModel* model);

/// The multi-object look needs at least two things to take apart.
bool IsSingleMesh(std::span<const GroupEntry> copy);

Matrix4 ComposeMatrix(Float3 scale, const Quaternion& rotation, Float3 position);

/// Follows a particle's matrix with `world`, which acts about `anchor`.
Matrix4 TransformAbout(Matrix4 particle, const Matrix4& world, Float3 anchor);

inline Float4 TintOf(const GroupSettings& group) {
    return {group.colorTint, group.forceOpacity};
}

/// Half the size of the box around the copy's deformable meshes.
Float3 MeasureDeformerBounds(std::span<const GroupEntry> copy, const GroupSettings& group);

/// With no mesh states yet.
DrawItem MakeDrawItem(const GroupEntry& entry, const Matrix4& modelMatrix,
                      const Matrix4& particleMatrix, Float3 eyePosition);

/// Appends the state of the item's next mesh, with its visibility and picking id.
MeshDrawState& AddMeshState(DrawItem& item);

/// The aux channel that a model or mesh subscribes to. Null for none, and for no item.
const AuxChannel* FindAuxChannel(const Placement* item, const GroupSettings& group);

/// Applies the opacity and UV offset of an item's channel, `progress` of the way to its partner's.
/// Either may be null.
void ApplyAuxLook(MeshDrawState& state, const AuxChannel* own, const AuxChannel* partner = nullptr,
                  float progress = 0);

/// What the model's keyframes and rig do to a mesh, before anything else.
Matrix4 ComputeMeshPose(const GroupEntry& entry, size_t mesh, const GroupSettings& group,
                        size_t copy, std::span<const float> rigControls);

/// Fits the state's deformers to its mesh. `meshToCopy` leaves out the particle and the
/// multi-object look, so that all copies deform alike, and as one piece.
void PlaceDeformers(MeshDrawState& state, const Matrix4& meshToCopy, size_t mesh, size_t copy);

}  // namespace voxtrel
