/*
 * Works out the matrices that place a copy's meshes, and fills the draw items that carry them.
 * Matrices apply from left to right: a mesh's matrix comes before its model's, and that before the
 * particle's. MakeDrawItem starts the item of one model, and AddMeshState is then called on it in
 * mesh order, since it tells which mesh is next by counting the states already there. ApplyAuxLook
 * and PlaceDeformers add to what a state holds, so a second call with the same arguments applies
 * the same change again.
 */
#include "host/replicator/setup/MeshStates.h"

#include "foundation/animation/Rig.h"
#include "host/replicator/RigTable.h"
#include "render/gpumodel/GpuModel.h"

namespace voxtrel {
namespace {

constexpr float kEmptyBoxExtent = 99999;

Matrix4 ComputeKeyframePose(const GroupEntry& entry, size_t mesh, const GroupSettings& group,
                            size_t copy) {
    const GpuModel& geometry = *entry.gpuModel;
    // The copy's number is one of the two seeds, so the copies of a group do not share a pair.
    const AnimationTiming timing{.firstFrame = entry.model->startFrame,
                                 .lastFrame = entry.model->endFrame,
                                 .offset = group.frameOffset,
                                 .time = group.bakedTime,
                                 .speed = entry.model->playbackSpeed,
                                 .randomRange = float(group.frameOffsetRandom),
                                 .loopMode = group.loopMode,
                                 .seedA = int32_t(copy),
                                 .seedB = group.bakedSeed};
    // The vertices were centred on loading, and the keys were not.
    const Float3 centre = geometry.bounds.centre;
    // Read from the left: the mesh goes back to where its keys expect it, is animated there and is
    // centred again. With a centre at x = 10, a vertex stored at x = 0 is animated at x = 10.
    return Matrix4::Translation(centre) *
           EvaluateNodeAnimation(geometry.meshes[mesh].animationLayers, geometry.timeInfo, timing) *
           Matrix4::Translation(-centre);
}

}  // namespace

bool IsReflectionSource(const SceneModel* model) {
    return model && (model->reflectMode == ReflectMode::MirrorSurface ||
                     model->reflectMode == ReflectMode::Spherical);
}

bool IsSingleMesh(std::span<const GroupEntry> copy) {
    return copy.size() == 1 && copy.front().GetMeshCount() == 1;
}

Matrix4 ComposeMatrix(Float3 scale, const Quaternion& rotation, Float3 position) {
    return (Matrix4::Scale(scale) * rotation.ToMatrix()).SetTranslation(position);
}

// Only the particle's offset from the anchor is transformed. With the anchor at x = 100 and a
// `world` that doubles sizes, a particle at x = 110 lands at 120, and one on the anchor stays
// there.
Matrix4 TransformAbout(Matrix4 particle, const Matrix4& world, Float3 anchor) {
    particle.SetTranslation(particle.GetTranslation() - anchor);
    return particle * world * Matrix4::Translation(anchor);
}

Float3 MeasureDeformerBounds(std::span<const GroupEntry> copy, const GroupSettings& group) {
    // The box starts inside out, so that the first corner replaces both ends. If no mesh is
    // deformable it stays so, and the result is -99999 on each axis.
    Float3 low(kEmptyBoxExtent), high(-kEmptyBoxExtent);
    for (const GroupEntry& entry : copy) {
        if (!entry.HasGeometry()) continue;

        const Matrix4 modelMatrix =
            entry.ComputeModelMatrix({.auxChannels = group.auxChannels, .skipAux = true});
        for (size_t mesh = 0; mesh < entry.GetMeshCount(); ++mesh) {
            const SceneMesh* sceneMesh = FindSceneMesh(entry.model, mesh);
            if (!sceneMesh) break;
            if (!IsSwitchedOn(sceneMesh->deformation, entry.model->enableDeformation)) continue;

            const Matrix4 matrix = entry.ComputeMeshMatrix(mesh, {}) * modelMatrix;
            const GpuMesh& geometry = entry.gpuModel->meshes[mesh];
            for (const Float3 corner : {geometry.boundsMin, geometry.boundsMax}) {
                const Float3 placed = matrix.TransformPoint(corner);
                low = Min(low, placed);
                high = Max(high, placed);
            }
        }
    }
    return (high - low) / 2;
}

DrawItem MakeDrawItem(const GroupEntry& entry, const Matrix4& modelMatrix,
                      const Matrix4& particleMatrix, Float3 eyePosition) {
    // The key is the squared distance from the eye to the particle, which sorts like the distance
    // itself: an offset of (3, 4, 0) gives 25. All models on one particle get the same key.
    const Float3 fromEye = particleMatrix.GetTranslation() - eyePosition;
    DrawItem item{.model = entry.model,
                  .gpuModel = entry.gpuModel,
                  .world = modelMatrix * particleMatrix,
                  .sortKey = Dot(fromEye, fromEye)};
    // AddMeshState hands out references into this list. With the room reserved, they stay valid
    // while the model's meshes are appended.
    item.meshes.reserve(entry.GetMeshCount());
    return item;
}

MeshDrawState& AddMeshState(DrawItem& item) {
    const size_t mesh = item.meshes.size();
    MeshDrawState& state = item.meshes.emplace_back();
    state.visible = item.model->IsEnabled() && item.model->IsMeshEnabled(mesh);
    if (const SceneMesh* sceneMesh = FindSceneMesh(item.model, mesh)) {
        state.pickingId = sceneMesh->serial;
    }
    return state;
}

const AuxChannel* FindAuxChannel(const Placement* item, const GroupSettings& group) {
    // Channels count from 1, so channel 1 is the first in the array. The pointer leads into
    // `group` and lives no longer than it does.
    if (!item || item->auxChannel < 1 || item->auxChannel > kAuxChannelCount) return nullptr;
    return &group.auxChannels[item->auxChannel - 1];
}

void ApplyAuxLook(MeshDrawState& state, const AuxChannel* own, const AuxChannel* partner,
                  float progress) {
    if (!own) return;
    // Without a partner the look moves towards a default channel. Opacities of 0.8 and 0.4 at a
    // progress of 0.5 multiply the tint's alpha by 0.6.
    const AuxChannel goal = partner ? *partner : AuxChannel();
    state.uvOffset += Lerp(own->uvOffset, goal.uvOffset, progress);
    state.tint.w *= Lerp(own->forceOpacity, goal.forceOpacity, progress);
}

Matrix4 ComputeMeshPose(const GroupEntry& entry, size_t mesh, const GroupSettings& group,
                        size_t copy, std::span<const float> rigControls) {
    const GpuModel& geometry = *entry.gpuModel;
    Matrix4 pose;
    // The keyframes act before the rig. A model that lacks nodes or a channel map keeps the
    // keyframe pose alone.
    if (geometry.hasAnimation) pose = ComputeKeyframePose(entry, mesh, group, copy);
    if (!geometry.hasNodes || geometry.nodes.empty()) return pose;

    const RigValues rig{.percents = rigControls,
                        .controlOfChannel = GetRigChannelMap(*entry.model)};
    if (rig.controlOfChannel.empty()) return pose;
    return pose *
           ApplyRigChannels(geometry.nodes, geometry.nodeMap, geometry.meshes[mesh].name, rig);
}

void PlaceDeformers(MeshDrawState& state, const Matrix4& meshToCopy, size_t mesh, size_t copy) {
    // The sum separates the meshes of one copy, but mesh 2 of copy 3 and mesh 3 of copy 2 both add
    // 5.
    if (state.deform.fractalRandomize) state.deform.noiseSeed += float(mesh + copy);
    state.deform.deformOrientation *= meshToCopy;
    state.InvertDeformFrames();
}

}  // namespace voxtrel
