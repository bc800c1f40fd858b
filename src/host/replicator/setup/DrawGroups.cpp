/*
 * Turns the copies of an instance's groups into draw items on a target. The animation engine
 * handles the groups it morphs; each copy of another group becomes a short-lived PlainCopy. Its
 * constructor works out what the copy's entries share, and Draw then walks those entries. Matrices
 * multiply from left to right, from mesh through model to particle.
 */
#include "host/replicator/setup/DrawGroups.h"

#include "host/replicator/engine/AnimationEngine.h"
#include "host/replicator/engine/EngineDeformations.h"
#include "host/replicator/setup/MeshStates.h"
#include "host/replicator/setup/MultiObjectLook.h"

namespace voxtrel {
namespace {

/// One copy of a group that the animation engine leaves alone.
class PlainCopy {
public:
    PlainCopy(const InstanceValues& settings, const GroupCopies& group, size_t copy);

    void Draw(Float3 eyePosition, DrawTarget& target) const;

private:
    void AddMeshStates(DrawItem& item, size_t entryIndex, const Matrix4& modelMatrix) const;

    // The reference and the span point into the caller's groups and settings, so a PlainCopy must
    // not outlive them.
    const GroupSettings& group_;
    std::span<const GroupEntry> entries_;
    size_t copy_;
    Matrix4 particleMatrix_;
    // Stays 1 on each axis unless the group has a valid deform.
    Float3 deformScale_{1};
};

PlainCopy::PlainCopy(const InstanceValues& settings, const GroupCopies& group, size_t copy)
    : group_(*group.settings), entries_(group.GetEntries(copy)), copy_(copy) {
    const Particle& particle = group.particles[copy];
    particleMatrix_ = ComposeMatrix(particle.size, particle.rotation, particle.position);
    // An excluded group stays where its particles are, while the others follow the instance's
    // world matrix about its anchor.
    if (!group.excluded) {
        particleMatrix_ =
            TransformAbout(particleMatrix_, settings.worldMatrix, settings.worldAnchor);
    }
    if (group_.deform.deformValid) {
        // Measured over all the entries of the copy, so that its models are deformed as one body.
        const Float3 halfExtents = MeasureDeformerBounds(entries_, group_);
        deformScale_ = group_.deform.deformOrientation.TransformPoint(halfExtents);
    }
}

void PlainCopy::Draw(Float3 eyePosition, DrawTarget& target) const {
    for (size_t index = 0; index < entries_.size(); ++index) {
        const GroupEntry& entry = entries_[index];
        // Folders without geometry pass this test, because they can still be reflection sources.
        // They leave the loop before a draw item is made.
        if (!entry.HasGeometry() && !entry.model->IsGroupFolder()) continue;

        const Matrix4 modelMatrix = entry.ComputeModelMatrix({.auxChannels = group_.auxChannels});
        if (IsReflectionSource(entry.model)) {
            target.RegisterReflectionSource(*entry.model, modelMatrix * particleMatrix_);
        }
        if (!entry.HasGeometry()) continue;

        DrawItem item = MakeDrawItem(entry, modelMatrix, particleMatrix_, eyePosition);
        AddMeshStates(item, index, modelMatrix);
        const DrawItem& added = target.AddDrawItem(std::move(item));
        // The item was moved away above, so the mirror images are built from the target's own
        // copy, which may be read only until the next AddDrawItem.
        target.BuildMirrorCopies(added, particleMatrix_, group_.auxChannels);
    }
}

void PlainCopy::AddMeshStates(DrawItem& item, size_t entryIndex, const Matrix4& modelMatrix) const {
    const GroupEntry& entry = entries_[entryIndex];
    // A copy that is one single mesh has no parts to move against each other.
    const bool takenApart = group_.multiObjectEnabled && !IsSingleMesh(entries_);
    MultiObjectLook look(entry, group_, copy_, entryIndex);

    for (size_t mesh = 0; mesh < entry.GetMeshCount(); ++mesh) {
        MeshDrawState& state = AddMeshState(item);
        state.tint = TintOf(group_);
        ApplyAuxLook(state, FindAuxChannel(entry.model, group_));
        // The mesh's own channel is applied after the model's, on top of it.
        ApplyAuxLook(state, FindAuxChannel(FindSceneMesh(entry.model, mesh), group_));

        const Matrix4 pose = ComputeMeshPose(entry, mesh, group_, copy_, group_.rigControls);
        const Matrix4 inModel = entry.ComputeMeshMatrix(mesh, {.auxChannels = group_.auxChannels});
        const Matrix4 moved =
            takenApart ? look.ApplyMultiObjectLook(mesh, inModel, modelMatrix, group_) : inModel;
        state.world = pose * moved * item.world;

        state.deform = group_.deform;
        state.deformScale = deformScale_;
        // Uses inModel instead of moved, so taking the copy apart does not shift its deformers.
        // The particle's matrix is left out as well.
        PlaceDeformers(state, pose * inModel * modelMatrix, mesh, copy_);
    }
}

}  // namespace

void DrawGroups(const InstanceValues& settings, const ModelAssignment& groups, Float3 eyePosition,
                DrawTarget& target) {
    if (settings.animationEnabled) RunAnimationEngine(settings, groups, eyePosition, target);

    for (int g = 0; g < kGroupCount; ++g) {
        // A group can have particles but no entries, when no model is drawn for it.
        if (IsMorphedByEngine(settings, g) || groups[g].entries.empty()) continue;
        for (size_t copy = 0; copy < groups[g].GetCount(); ++copy) {
            PlainCopy(settings, groups[g], copy).Draw(eyePosition, target);
        }
    }
}

}  // namespace voxtrel
