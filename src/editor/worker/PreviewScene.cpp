/*
 * Fills the renderer's draw list and the preview's helper graphics for one job. Group folders with
 * reflections are registered first; then each entry is counted if selected, weighed against the
 * remaining frame allowance, and either reported as left out or turned into a draw item. The
 * allowance is shared and spent in entry order, so the order decides which models fit. Boxes of
 * selected folders grow over several entries and are added after the last one, followed by the
 * gizmo.
 */
#include "editor/worker/PreviewScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>

#include "editor/context/RenderJob.h"
#include "editor/worker/SelectionGeometry.h"
#include "foundation/animation/Keyframes.h"
#include "foundation/animation/Rig.h"
#include "foundation/scene/Transforms.h"
#include "models/ModelLoader.h"
#include "render/gpumodel/GpuModelCache.h"
#include "render/scene/VoxtrelRenderer.h"
#include "render/scene/draw/CopyWeight.h"
#include "render/scene/draw/DrawList.h"

namespace voxtrel {
namespace {

using BoxColor = std::array<uint8_t, 4>;
constexpr BoxColor kMeshBoxColor{255, 255, 255, 255};
constexpr BoxColor kItemBoxColor{11, 191, 243, 255};

bool HasDynamicReflection(const SceneModel& model) {
    return model.reflectMode == ReflectMode::MirrorSurface ||
           model.reflectMode == ReflectMode::Spherical;
}

// Without `stopAt` the result leads to world space; with a folder it leads to that folder's space,
// which is how the folder boxes are gathered. The current bounds come from the entry's frame
// geometry, the reference bounds from its reference geometry.
Matrix4 ComputeWorldMatrix(const RenderDrawEntry& entry, const SceneModel* stopAt = nullptr) {
    return ComputeModelWorldMatrix(
        entry.model,
        {.bounds = &entry.frame->bounds, .reference = &entry.reference->bounds, .stopAt = stopAt});
}

/// A model that has just been added has no mesh settings yet.
const SceneMesh* FindMesh(const SceneModel& model, size_t index) {
    return index < model.meshes.size() ? model.meshes[index].get() : nullptr;
}

// Places a mesh within its model. A mesh that has no settings yet gets the identity, so it stands
// where its geometry puts it.
Matrix4 ComputeOwnMatrix(const RenderDrawEntry& entry, size_t index) {
    const SceneMesh* mesh = FindMesh(*entry.model, index);
    if (!mesh) return {};
    return ComputeMeshWorldMatrix(*mesh, {.centre = entry.frame->meshes[index].centre,
                                          .reference = &entry.reference->bounds});
}

/// The one slider drives every control. One with a range to both sides rests in its middle.
Matrix4 ComputeRigPose(const GpuModel& geometry, const GpuMesh& mesh, float percent) {
    // At zero the whole rig is left at rest, so no channels need to be evaluated.
    if (geometry.nodes.empty() || percent <= 0) return {};

    std::array<float, kMaxRigChannels> percents{};
    std::array<int32_t, kMaxRigChannels> controls{};
    // The channel arrays have a fixed size, so controls past kMaxRigChannels are ignored. The
    // spans passed below cover only the entries that were filled.
    const size_t count = std::min(geometry.nodes.size(), kMaxRigChannels);
    for (size_t i = 0; i < count; ++i) {
        const ModelNode& control = geometry.nodes[i];
        constexpr float kMiddle = 50;
        // Equal ends mark a control with a range to one side, which takes the slider as it is. The
        // others use only their upper half: a slider at 40 gives 40 for the first kind and 40 *
        // 0.5 + 50 = 70 for the second, and both reach 100 together.
        percents[i] = control.first == control.third ? percent : percent * 0.5f + kMiddle;
        controls[i] = int32_t(i);
    }
    return ApplyRigChannels(geometry.nodes, geometry.nodeMap, mesh.name,
                            {{percents.data(), count}, {controls.data(), count}});
}

Matrix4 ComputeKeyframePose(const GpuModel& geometry, const GpuMesh& mesh,
                            const ModelSettings& model) {
    if (!geometry.hasAnimation) return {};
    const AnimationTiming timing{.firstFrame = model.startFrame,
                                 .lastFrame = model.endFrame,
                                 .offset = model.frameOffset,
                                 .speed = model.playbackSpeed};
    // The leftmost factor acts first: a point is moved by the centre, animated there, and moved
    // back. With a centre of (0, 5, 0), a point at the origin is animated as if at (0, 5, 0).
    // Reversing the two translations would turn the mesh about the wrong point.
    return Matrix4::Translation(geometry.bounds.centre) *
           EvaluateNodeAnimation(mesh.animationLayers, geometry.timeInfo, timing) *
           Matrix4::Translation(-geometry.bounds.centre);
}

/// The mesh whose material slot is chosen shows which mesh that slot dresses.
bool IsSlotMesh(const SelectionSet& selection, const SceneModel* model, int mesh) {
    return selection.GetSlotModel() == model && selection.GetMeshIndex() == mesh && mesh >= 0;
}

/// A single whole item needs no box: its gizmo says enough.
bool ShowsBoxes(const RenderJob& job) {
    const SelectionSet& selection = job.selection;
    const auto hasMeshes = [](const SceneEntry& entry) { return !entry.meshes.empty(); };
    // The slot test compares the selection with itself, so what it really asks is whether a slot's
    // model has a mesh index of 0 or more.
    return job.settings.boundingBoxes &&
           (selection.CountSelected() > 1 ||
            std::ranges::any_of(selection.GetEntries(), hasMeshes) ||
            IsSlotMesh(selection, selection.GetSlotModel(), selection.GetMeshIndex()));
}

// Chooses the advice by what made the model heavy: its mirror images, or else its own segments.
// `excess` must be a phrase that can follow "would".
std::string DescribeLeftOut(const SceneModel& model, const CopyWeight& weight,
                            const std::string& excess) {
    const std::string name = DisplayName(model);
    if (!weight.mirrored) {
        return fmt::format("{} is left out of the preview: it would {}; lower its segments.", name,
                           excess);
    }
    return fmt::format(
        "{} is left out of the preview: its {:.0f} mirror images would {}; lower the symmetry of "
        "its folders.",
        name, CountMirrorImages(&model), excess);
}

/// What sets a displaced copy of a geometry apart, as the renderer tells them apart.
struct DisplacedCopy {
    Float3 flip;
    UvTransform uv;
    std::vector<MaterialSettings::Displacement> displacements;
    bool operator==(const DisplacedCopy&) const = default;
};

// Reads only the flip, the UV transform and the displacements, so two models that differ in
// position or colour alone give equal descriptions and can share one copy.
DisplacedCopy DescribeDisplacedCopy(const SceneModel& model) {
    DisplacedCopy copy{.flip = GetFlipScale(model), .uv = model.uv};
    for (const MaterialSlot& slot : model.materialSlots) {
        if (slot.material) copy.displacements.push_back(slot.material->displacement);
    }
    return copy;
}

// Serves a single Build call: the allowance is spent and the contents are moved out, so a second
// call would start from what is left. It keeps references to the job, the renderer and the
// request, which must outlive it.
class SceneBuilder {
public:
    SceneBuilder(const RenderJob& job, VoxtrelRenderer& renderer, RenderRequest& request)
        : job_(job), selection_(job.selection), renderer_(renderer), request_(request) {}

    PreviewContents Build(std::span<const RenderDrawEntry> entries) {
        // Folders have no geometry of their own, so their reflections come from the scene tree and
        // not from the entries.
        AddFolderReflections();
        for (const RenderDrawEntry& entry : entries) AddModel(entry);
        for (const auto& [folder, box] : folderBoxes_) {
            // The box was gathered in the folder's space, so the folder's world matrix completes
            // the way to the world.
            AddBox(box, ComputeModelWorldMatrix(folder), kItemBoxColor);
        }
        PlaceGizmo(entries);
        return std::move(contents_);
    }

private:
    void AddFolderReflections() {
        std::vector<SceneModel*> models;
        // Without a working copy the list stays empty and no folder reflection is registered.
        if (job_.workingCopy) job_.workingCopy->CollectSubtree(models);
        for (const SceneModel* model : models) {
            if (model->IsGroupFolder()) AddReflection(*model, ComputeModelWorldMatrix(model));
        }
    }

    void AddReflection(const SceneModel& model, const Matrix4& world) {
        if (!HasDynamicReflection(model)) return;
        // Each dynamic reflection is registered, selected or not. The switch and the selection
        // below decide only whether its marker is drawn.
        renderer_.RegisterReflectionSource(model, world);
        if (!job_.settings.reflections || !selection_.IsSelected(&model)) return;

        const Float3 angles(model.reflectRotation.x, 0, model.reflectRotation.y);
        // The marker is turned first, then moved by the offset, then placed with the item.
        // Swapping the first two factors would swing the offset around with the rotation.
        const Matrix4 plane = Quaternion::FromEuler(angles * kDegreesToRadians).ToMatrix() *
                              Matrix4::Translation(FlipY(model.reflectOffset));
        // The mode is carried over by its number, so the marker types must keep the same values as
        // the two reflection modes that reach this line.
        request_.previewMarkers.push_back({PreviewMarker::Type(model.reflectMode), plane * world});
    }

    void AddModel(const RenderDrawEntry& entry) {
        // Counted before the model is weighed, so the totals include a selected model that is then
        // left out. The whole model counts even when only one of its meshes is selected.
        if (selection_.FindEntry(entry.model) || selection_.GetSlotModel() == entry.model ||
            selection_.FindSelectedAncestor(entry.model, true)) {
            contents_.selected.vertices += entry.frame->vertexCount;
            contents_.selected.faces += entry.frame->triangleCount;
        }
        // A model that does not fit gets no draw item, no reflection and no boxes, because
        // everything below is skipped.
        if (!FitsInFrame(entry)) return;

        DrawItem item = MakeDrawItem(entry);
        AddReflection(*entry.model, item.world);
        if (showsBoxes_) AddSelectionBoxes(entry, item);
        // The item is moved into the renderer here, so the reflection and the boxes, which read
        // its matrices, have to be done before.
        renderer_.BuildMirrorCopies(renderer_.AddDrawItem(std::move(item)), {}, {});
    }

    /// Takes the model's mirror images from what the models before it left, unless they would
    /// pass that. The preview runs no deformers, but a material that moves vertices still makes
    /// the renderer build a displaced copy of the geometry, which every mirror image shares, and
    /// so does every model of that geometry displaced alike.
    bool FitsInFrame(const RenderDrawEntry& entry) {
        const SceneModel& model = *entry.model;
        std::optional<DisplacedCopy> copy;
        if (DisplacesVertices(model)) copy = DescribeDisplacedCopy(model);
        // The list belongs to the geometry, so only models built from the same geometry can share
        // a copy. The first look at a geometry creates an empty list.
        std::vector<DisplacedCopy>& charged = displaced_[entry.frame];
        // True only for the first model that needs this copy. If two models of one geometry are
        // displaced alike, the first is weighed with the copy and the second without it.
        const bool isNewCopy = copy && std::ranges::find(charged, *copy) == charged.end();

        const CopyWeight weight = WeighMirrorImages(model, entry.frame, isNewCopy);
        // An empty text means that the model fits. A refused model takes nothing from the
        // allowance, so a lighter one after it may still be drawn.
        if (const std::string excess = FindExcess(weight, left_); !excess.empty()) {
            contents_.leftOut.push_back(DescribeLeftOut(model, weight, excess));
            return false;
        }
        left_ -= weight;
        // Noted only once the model is accepted. Had a refused model been noted, the next one that
        // needs the same copy would get it without being charged.
        if (isNewCopy) charged.push_back(std::move(*copy));
        return true;
    }

    DrawItem MakeDrawItem(const RenderDrawEntry& entry) const {
        const SceneModel& model = *entry.model;
        const GpuModel& geometry = *entry.frame;
        DrawItem item{.model = entry.model, .gpuModel = entry.frame};
        item.world = ComputeWorldMatrix(entry);
        item.meshes.resize(geometry.meshes.size());

        for (size_t i = 0; i < item.meshes.size(); ++i) {
            MeshDrawState& state = item.meshes[i];
            // A hidden mesh keeps its slot and its matrix, so indices into `item.meshes` still
            // match the geometry and a selected hidden mesh can still get its box.
            state.visible = model.IsEnabled() && model.IsMeshEnabled(i);
            // Applied from left to right: rig pose, keyframe pose, the mesh's place in its model,
            // then the model's place in the world. Another order would pose the mesh about the
            // wrong axes.
            state.world = ComputeRigPose(geometry, geometry.meshes[i], job_.settings.rigControl) *
                          ComputeKeyframePose(geometry, geometry.meshes[i], model) *
                          ComputeOwnMatrix(entry, i) * item.world;
            if (const SceneMesh* mesh = FindMesh(model, i)) state.pickingId = mesh->serial;
        }
        return item;
    }

    void AddSelectionBoxes(const RenderDrawEntry& entry, const DrawItem& item) {
        // A selected folder takes precedence: the model only enlarges that folder's shared box and
        // gets none of its own. The box starts inside out, so the first model sets its size.
        if (const SceneModel* folder = selection_.FindSelectedAncestor(entry.model, true)) {
            ExpandByMeshes(entry, ComputeWorldMatrix(entry, folder), folderBoxes_[folder]);
            return;
        }
        for (size_t i = 0; i < item.meshes.size(); ++i) {
            const GpuMesh& record = entry.frame->meshes[i];
            const bool isChosen = selection_.IsMeshSelected(entry.model, int(i)) ||
                                  IsSlotMesh(selection_, entry.model, int(i));
            if (record.groups.empty() || !isChosen) continue;
            // Uses the mesh's final matrix, so this box follows the rig and keyframe poses. Item
            // and folder boxes are built from ComputeOwnMatrix and leave those poses out.
            AddBox(GetLocalBox(record, *entry.model), item.meshes[i].world, kMeshBoxColor);
        }
        if (selection_.IsSelected(entry.model)) {
            Bounds box;
            // The identity keeps the box in the model's own space; `item.world` then places it, so
            // it turns with the model.
            ExpandByMeshes(entry, {}, box);
            AddBox(box, item.world, kItemBoxColor);
        }
    }

    static void ExpandByMeshes(const RenderDrawEntry& entry, const Matrix4& modelToBox,
                               Bounds& box) {
        for (size_t i = 0; i < entry.frame->meshes.size(); ++i) {
            ExpandBoundsByBox(GetLocalBox(entry.frame->meshes[i], *entry.model),
                              ComputeOwnMatrix(entry, i) * modelToBox, box);
        }
    }

    // The corners are passed untransformed along with their matrix. Transforming them here would
    // give a box aligned with the world instead of with the item.
    void AddBox(const Bounds& box, const Matrix4& matrix, const BoxColor& color) {
        request_.previewBoxes.push_back(
            {PreviewBox::Kind::OwnSpace, box.min, box.max, matrix, color});
    }

    void PlaceGizmo(std::span<const RenderDrawEntry> entries) {
        const PreviewSettings& settings = job_.settings;
        request_.gizmo = settings.gizmos && selection_.AnyEnabled();
        // Markers need the gizmo: with nothing enabled in the selection, or with gizmos off, both
        // are off and no selection matrix is computed.
        request_.markers = settings.markers && request_.gizmo;
        if (!request_.gizmo) return;

        GpuModelMap models;
        for (const RenderDrawEntry& entry : entries) models[entry.model] = entry.frame;
        const SelectionSet targets = selection_.GetTransformTargets(!settings.sceneTreeViewMode);
        // Only the scale tool asks for the item's own axes. The other tools get the axes of its
        // parent.
        request_.selectionMatrix =
            ComputeSelectionPivot(settings.tool != TransformTool::Scale, targets, models);
    }

    const RenderJob& job_;
    const SelectionSet& selection_;
    VoxtrelRenderer& renderer_;
    RenderRequest& request_;
    // This initialiser reads `job_`, and `left_` below reads `renderer_`. Members are initialised
    // in the order of declaration, so the references must stay above both.
    const bool showsBoxes_ = ShowsBoxes(job_);
    std::map<const SceneModel*, Bounds> folderBoxes_;  ///< Each in its folder's own space.
    /// The displaced copies charged, by geometry.
    std::map<const GpuModel*, std::vector<DisplacedCopy>> displaced_;
    // What the frame may still take. It starts at the allowance for the loader's memory budget and
    // shrinks with each accepted model.
    CopyWeight left_ = GetFrameAllowance(renderer_.GetModelLoader().memoryBudget);
    PreviewContents contents_;
};

}  // namespace

PreviewContents BuildPreviewScene(const RenderJob& job, std::span<const RenderDrawEntry> entries,
                                  VoxtrelRenderer& renderer, RenderRequest& request) {
    return SceneBuilder(job, renderer, request).Build(entries);
}

}  // namespace voxtrel
