/*
 * Draws the morph between two groups, copy by copy. RunAnimationEngine computes the progress of
 * one side at a time and builds a short-lived MorphingCopy for each copy, which turns progress
 * into a Moment of eased weights and a blended particle matrix. Each entry with geometry then
 * becomes a draw item with one state per mesh, built from the copy's mean moment or from a moment
 * of the mesh's own. The pass for the start group draws the pairs, so the pass for the finish
 * group handles just the models without a counterpart.
 */
#include "host/replicator/engine/AnimationEngine.h"

#include "host/replicator/engine/EngineBlend.h"
#include "host/replicator/engine/EngineProgress.h"
#include "host/replicator/setup/MeshStates.h"
#include "host/replicator/setup/MultiObjectLook.h"

namespace voxtrel {
namespace {

using RigControls = std::array<float, kRigControlCount>;

/// Where a copy, or one of its meshes, is on its way.
struct Moment {
    float progress;
    EngineWeights weights;
    Matrix4 particleMatrix;
};

/// An entry of the group being drawn, with what it turns into.
struct MorphingEntry : GroupEntry {
    SceneModel* partner;  ///< The finish group's model, if that has the same geometry.
    size_t index;         ///< In its copy.
    std::span<const float> meshProgress;
};

// The world transform applies in full unless a group is excluded from it. With one group excluded,
// it fades in or out along the way: if that is the start group and the position weight is 0.25, a
// quarter of the world position is applied.
Matrix4 BlendParticles(const EngineGroups& groups, size_t copy, const BlendWeights& weights) {
    const Particle& from = groups.start.particles[copy];
    const Particle& to = groups.finish.particles[groups.GetPartner(copy)];
    const Matrix4 particle = ComposeMatrix(Lerp(from.size, to.size, weights.scale),
                                           from.rotation.Slerp(to.rotation, weights.rotation),
                                           Lerp(from.position, to.position, weights.position));
    if (groups.start.excluded && groups.finish.excluded) return particle;

    const InstanceValues& settings = groups.settings;
    Matrix4 world = settings.worldMatrix;
    if (groups.start.excluded) {
        world = BlendWorldTransform(settings, weights);
    } else if (groups.finish.excluded) {
        // The weights are reversed, since here the start group has the whole transform and the
        // finish group none: a weight of 0.25 leaves 0.75 of it.
        world = BlendWorldTransform(
            settings, {1 - weights.position, 1 - weights.rotation, 1 - weights.scale});
    }
    return TransformAbout(particle, world, settings.worldAnchor);
}

/// One copy of the start group or of the finish group.
class MorphingCopy {
public:
    MorphingCopy(const EngineGroups& groups, EngineSide side, size_t copy,
                 const EngineProgress& progress);

    void Draw(Float3 eyePosition, DrawTarget& target) const;

private:
    Moment MomentAt(float progress) const;
    SceneModel* FindPartner(size_t index) const;
    void DrawEntry(const MorphingEntry& entry, Float3 eyePosition, DrawTarget& target) const;
    void AddMeshStates(DrawItem& item, const MorphingEntry& entry,
                       const Matrix4& modelMatrix) const;

    bool IsTakenApart(const MorphingEntry& entry) const;
    Matrix4 ModelMatrix(const MorphingEntry& entry, const Moment& moment) const;
    Matrix4 MeshMatrix(const MorphingEntry& entry, size_t mesh, const Moment& moment) const;
    Matrix4 MeshPose(const MorphingEntry& entry, size_t mesh, const Moment& moment) const;
    Matrix4 Growth(const Moment& moment) const;
    void SetSurface(MeshDrawState& state, const MorphingEntry& entry, size_t mesh,
                    const Moment& moment) const;
    DeformParams ChooseDeformers(const Moment& moment) const;

    const EngineGroups& groups_;
    EngineSide side_;
    size_t copy_;
    const GroupSettings& start_;
    const GroupSettings& finish_;
    const GroupSettings& drawn_;  ///< One of those two.
    std::span<const GroupEntry> entries_;
    std::span<const float> meshProgress_;
    // This and the next member are computed in the constructor's initialiser list from other
    // members, which must therefore stay declared above them.
    Moment mean_;
    Float3 deformScale_;
};

MorphingCopy::MorphingCopy(const EngineGroups& groups, EngineSide side, size_t copy,
                           const EngineProgress& progress)
    : groups_(groups),
      side_(side),
      copy_(copy),
      start_(*groups.start.settings),
      finish_(*groups.finish.settings),
      drawn_(*groups.Get(side).settings),
      entries_(groups.Get(side).GetEntries(copy)),
      meshProgress_(progress.GetMeshes(copy)),
      mean_(MomentAt(progress.GetMean(copy))),
      deformScale_(MeasureDeformerBounds(entries_, drawn_)) {}

void MorphingCopy::Draw(Float3 eyePosition, DrawTarget& target) const {
    size_t firstMesh = 0;
    for (size_t index = 0; index < entries_.size(); ++index) {
        const size_t meshCount = entries_[index].GetMeshCount();
        const MorphingEntry entry{entries_[index], FindPartner(index), index,
                                  meshProgress_.subspan(firstMesh, meshCount)};
        // This advances even for a pair that is skipped below, so that later entries read their
        // own slice: with mesh counts of 2 and 3, the second entry takes values 2 to 4.
        firstMesh += meshCount;

        // A pair is drawn once, from the start group.
        if (!entry.partner || side_ == EngineSide::Start) DrawEntry(entry, eyePosition, target);
    }
}

Moment MorphingCopy::MomentAt(float progress) const {
    const EngineWeights weights = ComputeEngineWeights(groups_.settings, progress);
    return {progress, weights, BlendParticles(groups_, copy_, weights.transform)};
}

SceneModel* MorphingCopy::FindPartner(size_t index) const {
    return groups_.IsPaired(copy_, index) ? groups_.finish.GetEntries(copy_)[index].model : nullptr;
}

void MorphingCopy::DrawEntry(const MorphingEntry& entry, Float3 eyePosition,
                             DrawTarget& target) const {
    // A folder has no geometry but goes on, because it can still be a reflection source. It leaves
    // at the second check, before an item is made.
    if (!entry.HasGeometry() && !entry.model->IsGroupFolder()) return;

    const Matrix4 modelMatrix = ModelMatrix(entry, mean_);
    if (IsReflectionSource(entry.model) || IsReflectionSource(entry.partner)) {
        target.RegisterReflectionSource(*entry.model, modelMatrix * mean_.particleMatrix);
    }
    if (!entry.HasGeometry()) return;

    DrawItem item = MakeDrawItem(entry, modelMatrix, mean_.particleMatrix, eyePosition);
    item.secondaryModel = entry.partner;
    AddMeshStates(item, entry, modelMatrix);
    target.AddDrawItem(std::move(item));
}

void MorphingCopy::AddMeshStates(DrawItem& item, const MorphingEntry& entry,
                                 const Matrix4& modelMatrix) const {
    const bool takenApart = IsTakenApart(entry);
    MultiObjectLook look(entry, drawn_, copy_, entry.index);

    for (size_t mesh = 0; mesh < entry.GetMeshCount(); ++mesh) {
        // The meshes of a model that is not taken apart travel together.
        const Moment moment = takenApart ? MomentAt(entry.meshProgress[mesh]) : mean_;
        MeshDrawState& state = AddMeshState(item);
        SetSurface(state, entry, mesh, moment);

        const Matrix4 inModel = MeshMatrix(entry, mesh, moment);
        Matrix4 moved = inModel;
        if (takenApart && entry.partner) {
            moved = look.ApplyMultiObjectLook(
                mesh, inModel, ModelMatrix(entry, moment),
                BlendMultiObject(start_, finish_, moment.weights.multiObject));
        } else if (takenApart) {
            moved = look.ApplyMultiObjectLook(mesh, inModel, modelMatrix, drawn_);
        }
        // These products apply from left to right, so the mesh is scaled before its own placement,
        // the model's and the particle's. A pair keeps its size here, as its blended matrices
        // already lead to the finish group's.
        if (!entry.partner) moved = Growth(moment) * moved;

        const Matrix4 pose = MeshPose(entry, mesh, moment);
        state.world = pose * moved * modelMatrix * moment.particleMatrix;

        state.deform = ChooseDeformers(moment);
        state.deformScale = deformScale_;
        // The matrix passed here leaves out the multi-object look, the growth and the particle.
        // The state passed with it already has its world matrix and deformers.
        PlaceDeformers(state, pose * inModel * modelMatrix, mesh, copy_);
    }
}

// The finish group's look alone is enough to take a pair apart, because the blended look has to
// move toward it even if the start group's is off.
bool MorphingCopy::IsTakenApart(const MorphingEntry& entry) const {
    return (drawn_.multiObjectEnabled && !IsSingleMesh(entries_)) ||
           (entry.partner && finish_.multiObjectEnabled);
}

// Whenever there is a partner, drawn_ is the start group, because Draw skips pairs on the finish
// side. The blend therefore runs from start to finish.
Matrix4 MorphingCopy::ModelMatrix(const MorphingEntry& entry, const Moment& moment) const {
    return entry.ComputeModelMatrix(
        {.auxChannels = drawn_.auxChannels,
         .blend = {entry.partner, finish_.auxChannels, moment.weights.transform}});
}

Matrix4 MorphingCopy::MeshMatrix(const MorphingEntry& entry, size_t mesh,
                                 const Moment& moment) const {
    const SceneMesh* partner = FindSceneMesh(entry.partner, mesh);
    return entry.ComputeMeshMatrix(
        mesh, {.auxChannels = drawn_.auxChannels,
               .blend = {partner, finish_.auxChannels, moment.weights.transform}});
}

// The sliders are blended in a copy of the array, by the position weight, so the pose follows the
// same delay and easing as the movement. A model without a partner keeps its own group's sliders.
Matrix4 MorphingCopy::MeshPose(const MorphingEntry& entry, size_t mesh,
                               const Moment& moment) const {
    RigControls controls = drawn_.rigControls;
    if (entry.partner) {
        const float weight = moment.weights.transform.position;
        for (size_t i = 0; i < controls.size(); ++i) {
            controls[i] = Lerp(controls[i], finish_.rigControls[i], weight);
        }
    }
    return ComputeMeshPose(entry, mesh, drawn_, copy_, controls);
}

/// A model without a partner shrinks late or grows early, so that the copy never looks small.
Matrix4 MorphingCopy::Growth(const Moment& moment) const {
    const float weight = moment.weights.transform.scale;
    // This is 0 where the model has its full size. At a weight of 0.5 both sides give 1 - 0.25 =
    // 0.75; at 0.9 a start model is down to 0.19 and a finish model is at 0.99.
    const float away = side_ == EngineSide::Start ? weight : 1 - weight;
    return Matrix4::Scale(Float3(1 - away * away));
}

void MorphingCopy::SetSurface(MeshDrawState& state, const MorphingEntry& entry, size_t mesh,
                              const Moment& moment) const {
    state.blendRatio = moment.weights.material;
    state.ownBlendRatio = groups_.settings.deformBlendMode != 0;
    state.tint = Lerp(TintOf(start_), TintOf(finish_), moment.weights.material);

    ApplyAuxLook(state, FindAuxChannel(entry.model, drawn_), FindAuxChannel(entry.partner, finish_),
                 moment.progress);
    // The mesh's channel follows the mesh's own progress, even in a model that is not taken apart,
    // while the model's channel above follows the moment in use.
    ApplyAuxLook(state, FindAuxChannel(FindSceneMesh(entry.model, mesh), drawn_),
                 FindAuxChannel(FindSceneMesh(entry.partner, mesh), finish_),
                 entry.meshProgress[mesh]);
}

// Blending uses the plain progress, so the easing and delays of the other channels do not affect
// the deformers. With a fixed choice, that group's deformers stay the same all the way.
DeformParams MorphingCopy::ChooseDeformers(const Moment& moment) const {
    switch (groups_.settings.deformFrom) {
        case DeformFrom::StartGroup: return start_.deform;
        case DeformFrom::FinishGroup: return finish_.deform;
        case DeformFrom::Blend: break;
    }
    return BlendDeformers(start_.deform, finish_.deform, moment.progress);
}

}  // namespace

void RunAnimationEngine(const InstanceValues& settings, const ModelAssignment& groups,
                        Float3 eyePosition, DrawTarget& target) {
    const EngineGroups morph{.settings = settings,
                             .start = groups[GetEngineGroup(settings, EngineSide::Start)],
                             .finish = groups[GetEngineGroup(settings, EngineSide::Finish)]};
    // Their particles were not built for these settings.
    if (morph.start.GetCount() != morph.finish.GetCount()) return;

    for (const EngineSide side : {EngineSide::Start, EngineSide::Finish}) {
        if (morph.Get(side).entries.empty()) continue;
        // Progress is computed for a whole side at once and must stay in scope while its copies
        // are drawn, because they hold views of its values.
        const EngineProgress progress(morph, side);
        // The counts are equal after the check above, so the start group's serves for either side.
        for (size_t copy = 0; copy < morph.start.GetCount(); ++copy) {
            MorphingCopy(morph, side, copy, progress).Draw(eyePosition, target);
        }
    }
}

}  // namespace voxtrel
