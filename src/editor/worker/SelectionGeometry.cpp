/*
 * Works out where selected items stand and how large they are, for the gizmo, the selection boxes
 * and the camera. A selection is first resolved into PlacedItem values, which pair scene settings
 * with built geometry; matrices and boxes are then computed from those. Matrices act from left to
 * right, from the item's own space through its parent to the world. Geometry may be missing, and a
 * PlacedItem then has null pointers that callers must allow for.
 */
#include "editor/worker/SelectionGeometry.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/scene/Transforms.h"
#include "render/gpumodel/GpuModel.h"

namespace voxtrel {
namespace {

/// -1 on each axis that the model flips.
Float3 FlipSigns(const ModelSettings& model) {
    Float3 signs;
    for (int axis = 0; axis < 3; ++axis) signs[axis] = model.flip[axis] ? -1 : 1;
    return signs;
}

const ModelBounds* BoundsOf(const GpuModelInfo* geometry) {
    return geometry ? &geometry->bounds : nullptr;
}

}  // namespace

void ExpandBoundsByBox(const Bounds& box, const Matrix4& matrix, Bounds& bounds) {
    // Each bit of the number picks one axis: corner 5, binary 101, takes the maximum of x and z
    // and the minimum of y. All eight are needed because after a rotation any of them may be the
    // outermost.
    for (int corner = 0; corner < 8; ++corner) {
        Float3 point;
        for (int axis = 0; axis < 3; ++axis) {
            point[axis] = (corner >> axis & 1 ? box.max : box.min)[axis];
        }
        point = matrix.TransformPoint(point);
        bounds = {Min(bounds.min, point), Max(bounds.max, point)};
    }
}

Bounds GetLocalBox(const GpuMesh& record, const ModelSettings& model) {
    // The box of a mesh without triangles may be inside out, and must not become a huge one.
    if (record.boundsMin.x > record.boundsMax.x) return {Float3(), Float3()};

    const Float3 a = record.boundsMin * FlipSigns(model);
    const Float3 b = record.boundsMax * FlipSigns(model);
    // Flipping swaps the ends of an axis: 1..3 becomes -1..-3, and Min and Max put it back in
    // order as -3..-1. Without this a flipped mesh would have a box that is inside out.
    return {Min(a, b), Max(a, b)};
}

Matrix4 WithUnitAxes(Matrix4 matrix) {
    // The first three rows are the axes. The fourth holds the position and is left alone.
    for (int row = 0; row < 3; ++row) matrix.SetRow(row, Normalized(matrix.Row(row)));
    return matrix;
}

PlacedItem PlacedItem::Whole(SceneModel* model, const GpuModelMap& models) {
    const auto found = models.find(model);
    return {.model = model, .geometry = found == models.end() ? nullptr : found->second};
}

PlacedItem PlacedItem::Mesh(SceneModel* model, int mesh, const GpuModelMap& models) {
    PlacedItem item = Whole(model, models);
    // A negative index becomes a huge unsigned number here, so it fails the range tests below and
    // the whole item is returned.
    const auto index = size_t(mesh);
    if (item.geometry && index < item.geometry->meshes.size() && index < model->meshes.size()) {
        // `mesh` and `record` are set together or not at all, so testing `mesh` is enough before
        // reading `record`.
        item.mesh = model->meshes[index].get();
        item.record = &item.geometry->meshes[index];
    }
    return item;
}

// Returns the scene's own placement and not a copy, so writing through it changes the item.
Placement& PlacedItem::GetPlacement() const {
    if (mesh) return *mesh;
    return *model;
}

Matrix4 PlacedItem::GetModelMatrix(const SceneModel* stopAt) const {
    const ModelBounds* bounds = BoundsOf(geometry);
    return ComputeModelWorldMatrix(model,
                                   {.bounds = bounds, .reference = bounds, .stopAt = stopAt});
}

Matrix4 PlacedItem::GetMeshMatrix() const {
    if (!mesh) return {};
    return ComputeMeshWorldMatrix(*mesh,
                                  {.centre = record->centre, .reference = &geometry->bounds});
}

Matrix4 PlacedItem::GetParentMatrix() const {
    return mesh ? GetModelMatrix() : ComputeModelWorldMatrix(model->parent);
}

std::vector<PlacedItem> ListPlacedItems(const SelectionSet& targets, const GpuModelMap& models) {
    std::vector<PlacedItem> items;
    for (const SceneEntry& entry : targets.GetModelSelection()) {
        // An entry that is selected whole ignores its list of meshes, so none of them is placed a
        // second time.
        if (entry.whole || entry.meshes.empty()) {
            items.push_back(PlacedItem::Whole(entry.item, models));
            continue;
        }
        for (int mesh : entry.meshes) items.push_back(PlacedItem::Mesh(entry.item, mesh, models));
    }
    return items;
}

Matrix4 ComputeItemMatrix(bool translationOnly, const PlacedItem& item) {
    Matrix4 own = Matrix4::Translation(FlipY(item.GetPlacement().anchor));
    if (item.mesh) {
        own *= Matrix4::Translation(item.record->centre * FlipSigns(*item.model));
        own *= item.GetMeshMatrix();
    } else {
        // Stopping at the item itself keeps its folders out of this matrix. They come in once,
        // through GetParentMatrix below.
        own *= ComputeModelWorldMatrix(item.model, {.stopAt = item.model, .skipAlignment = true});
    }
    // Drops the item's own rotation and scale but keeps its position, so the axes that remain are
    // those of the parent.
    if (translationOnly) own = Matrix4::Translation(own.GetTranslation());
    // Unit axes keep a scaled item or folder from stretching the gizmo.
    return WithUnitAxes(own * item.GetParentMatrix());
}

Matrix4 ComputeSelectionPivot(bool translationOnly, const SelectionSet& targets,
                              const GpuModelMap& models) {
    const std::vector<PlacedItem> items = ListPlacedItems(targets, models);
    if (items.empty()) return {};
    if (items.size() == 1) return ComputeItemMatrix(translationOnly, items.front());

    Float3 sum;
    // Only the positions are averaged: items at x = 0 and x = 4 give a pivot at x = 2. Their axes
    // may differ, so the result has none of them.
    for (const PlacedItem& item : items) sum += ComputeItemMatrix(true, item).GetTranslation();
    return Matrix4::Translation(sum / float(items.size()));
}

Bounds ComputeSelectionBounds(const SelectionSet& selection, const GpuModelMap& models) {
    // Returning the untouched box would be harmful here, since the centre of infinite bounds is
    // not a number.
    if (models.empty() || selection.IsEmpty()) return {Float3(), Float3()};

    const auto covered = selection.CollectSelectedMeshes();
    // Each model appears once however many of its meshes are covered, so its world matrix is
    // computed only once.
    std::unordered_set<SceneModel*> owners;
    for (const auto& [mesh, owner] : covered) owners.insert(owner);

    Bounds bounds;
    for (SceneModel* owner : owners) {
        const Matrix4 world = PlacedItem::Whole(owner, models).GetModelMatrix();
        for (int index = 0; index < std::ssize(owner->meshes); ++index) {
            const PlacedItem item = PlacedItem::Mesh(owner, index, models);
            // A mesh without built geometry comes back with a null `mesh`, which is not among the
            // covered ones. The test therefore also guards the use of `record` below.
            if (!covered.contains(item.mesh)) continue;
            ExpandBoundsByBox(GetLocalBox(*item.record, *owner), item.GetMeshMatrix() * world,
                              bounds);
        }
    }
    return bounds;
}

bool FrameBounds(PreviewSettings& camera, Float2 size, Float3 centre, const Bounds& box) {
    const float radius = std::max(Length(box.min - centre), Length(box.max - centre));
    // A box to which nothing was added has infinite ends, so its radius is not finite, and a
    // single point has radius 0. Neither gives a usable distance.
    if (!std::isfinite(radius) || radius == 0 || size.x < 1 || size.y < 1) return false;

    const float halfAngle = camera.fieldOfView * kDegreesToRadians;
    camera.pivot = centre;
    // The field of view is used as a half angle without halving it, and is narrowed for pictures
    // wider than they are high. With 45 degrees and radius 1, a square picture gives 1 / tan(45) =
    // 1, and one of 800 by 400 gives 1 / tan(22.5), about 2.41.
    camera.distance = radius / std::tan(std::min(halfAngle, halfAngle * size.y / size.x));
    return true;
}

}  // namespace voxtrel
