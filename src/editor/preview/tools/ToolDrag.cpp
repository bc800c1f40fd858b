/*
 * Turns the steps of a gizmo drag into new placements for the selected items. The constructor
 * fixes the tool, the axis mask and the drag plane, and records where each item starts; Apply then
 * takes one step of motion at a time and hands each recorded item to the method for its tool.
 * Records are keyed by the address of a placement, so placements must stay where they are in
 * memory during a drag. Moves and snapped turns are worked out from the recorded start, while axis
 * moves, free turns and scaling build on the current placement.
 */
#include "editor/preview/tools/ToolDrag.h"

#include <utility>

#include "foundation/math/Convert.h"
#include "foundation/scene/Transforms.h"
#include "models/GpuModelInfo.h"

namespace voxtrel {
namespace {

constexpr float kMoveSnap = 0.1f;
constexpr float kRotateSnap = kPi / 4;
constexpr float kMinScale = 0.001f;
constexpr float kShortestArm = 0.001f;
constexpr float kUniformScalePerPixel = 0.001f;  // of the distance from the eye
constexpr Float3 kAllAxes(1);

/// A mesh's position is given in the units of the scene, although it acts within its model.
float GetPositionUnit(const PlacedItem& item) {
    return item.mesh ? GetNaturalSize(item.model, &item.geometry->bounds) : 1;
}

Float3 GetPivot(const PlacedItem& item) {
    return ComputeItemMatrix(true, item).GetTranslation();
}

// The parent's scale is undone as well as its rotation: under a parent scaled by 2, a world motion
// of 2 becomes 1.
Float3 ToParentAxes(const PlacedItem& item, Float3 worldVector) {
    return item.GetParentMatrix().Inverse().TransformDirection(worldVector);
}

/// The position at which the item's pivot lies on a point of its parent's space.
Float3 GetPositionForPivot(const PlacedItem& item, Float3 pivot) {
    // The y flip and the unit come before the anchor, which is in the units of the position. For a
    // model with its pivot at (1, 2, 3) and an anchor of (0, 0, 1), the position is (1, -2, 2).
    if (item.mesh) pivot -= GetLocalBox(*item.record, *item.model).Centre();
    return FlipY(pivot) * GetPositionUnit(item) - item.GetPlacement().anchor;
}

/// The box of an item, with all that lies in it, in its own space.
Bounds MeasureOwnBox(const PlacedItem& item, const GpuModelMap& models) {
    if (item.mesh) return GetLocalBox(*item.record, *item.model);

    std::vector<SceneModel*> subtree;
    item.model->CollectSubtree(subtree);
    Bounds box;
    for (SceneModel* model : subtree) {
        for (int index = 0; index < std::ssize(model->meshes); ++index) {
            const PlacedItem part = PlacedItem::Mesh(model, index, models);
            if (!part.mesh) continue;
            Matrix4 toItem = part.GetMeshMatrix();
            // Meshes of the item's own model are in its space already; those of models below it
            // must also climb to it.
            if (model != item.model) toItem *= part.GetModelMatrix(item.model);
            ExpandBoundsByBox(GetLocalBox(*part.record, *model), toItem, box);
        }
    }
    return box;
}

/// The factor that moves a side of a box by `growth`. The sides are measured from the pivot, and
/// the near one serves when the pivot lies on the far one.
float GetScaleFactor(float growth, float nearSide, float farSide) {
    // With sides at -1 and 1, a growth of 0.5 gives 1.5. With sides at -2 and 0 the arm is 2, and
    // the factor 1.25. A flat box has no side to pull and keeps its size.
    if (nearSide == farSide) return 1;
    const float arm = std::abs(farSide) > kShortestArm ? farSide : -nearSide;
    return arm == 0 ? 1 : 1 + growth / arm;
}

/// As much of the factor as leaves the component at its minimum or above.
float LimitFactor(float component, float factor) {
    // No factor can change a component of zero, and dividing by it would fail, so it answers 1.
    return component == 0 ? 1 : std::max(factor, kMinScale / std::abs(component));
}

int LongestAxis(Float3 extents) {
    if (extents.z >= extents.x && extents.z >= extents.y) return 2;
    return extents.y > extents.x ? 1 : 0;
}

}  // namespace

// The items are listed from the members, as the parameter has been moved from by then. Both
// members must be declared before the list.
DragTargets::DragTargets(SelectionSet targets, const GpuModelMap& builtModels)
    : selection(std::move(targets)),
      models(builtModels),
      items(ListPlacedItems(selection, models)) {}

ToolDrag::ToolDrag(const PreviewSettings& settings, const GizmoLayout& gizmo,
                   const DragTargets& targets)
    : tool_(settings.tool), eye_(settings.eyePosition) {
    // The mask comes before the plane, since HandlePlanePoint reads it.
    for (int axis = 0; axis < 3; ++axis) mask_[axis] = settings.activeHandles[axis] ? 1 : 0;
    plane_ = ComputeDragPlane(gizmo, settings.handleHitPoint, targets);
    CaptureDragStart(targets);
}

DragPlane ToolDrag::ComputeDragPlane(const GizmoLayout& gizmo, Float3 grabbed,
                                     const DragTargets& targets) const {
    if (tool_ == TransformTool::Rotate) {
        const Float3 point = gizmo.placement.TransformPoint(grabbed);
        // This plane touches the sphere around the gizmo at the grabbed point, so motion in it
        // runs along the ring there. ApplyRotate takes its radius from the same point.
        return {point, Normalized(point - gizmo.placement.GetTranslation())};
    }
    const Float3 point = HandlePlanePoint(
        ComputeSelectionPivot(tool_ == TransformTool::Move, targets.selection, targets.models));
    return {point, Normalized(eye_ - point)};
}

/// The foot of the eye on the handle's axis or plane. The centre handle counts as vertical.
Float3 ToolDrag::HandlePlanePoint(const Matrix4& frame) const {
    // For the x handle, an eye at (3, 4, 5) in the frame gives (3, 0, 0). Keeping all three
    // components would return the eye itself, and leave ComputeDragPlane without a normal.
    const Float3 kept = mask_ == kAllAxes ? Float3(0, 1, 0) : mask_;
    return frame.TransformPoint(frame.Inverse().TransformPoint(eye_) * kept);
}

void ToolDrag::CaptureDragStart(const DragTargets& targets) {
    records_.clear();
    startCentre_ = ComputeSelectionPivot(true, targets.selection, targets.models).GetTranslation();
    for (const PlacedItem& item : targets.items) {
        const Placement& placement = item.GetPlacement();
        records_[&placement] = {placement.position, placement.orientation, GetPivot(item)};
    }
}

// Worked out anew for each step, because the step before may have moved the items. Only scaling
// needs the box.
ToolDrag::DragFrame ToolDrag::ComputeDragFrame(const DragTargets& targets) const {
    DragFrame frame;
    frame.centre = ComputeSelectionPivot(true, targets.selection, targets.models).GetTranslation();
    if (tool_ != TransformTool::Scale || targets.items.empty()) return frame;

    if (targets.AreSeveral()) {
        frame.box = ComputeSelectionBounds(targets.selection, targets.models);
    } else {
        const PlacedItem& item = targets.items.front();
        frame.boxToWorld = item.GetMeshMatrix() * item.GetModelMatrix();
        frame.box = MeasureOwnBox(item, targets.models);
    }
    // With nothing finite to measure, a box reaching 1 each way from the origin gives scaling
    // sides to work from.
    if (!IsFinite(frame.box.min)) frame.box = {Float3(-1), Float3(1)};
    return frame;
}

void ToolDrag::Apply(const DragStep& step, const DragTargets& targets) {
    const bool several = targets.AreSeveral();
    const DragFrame frame = ComputeDragFrame(targets);
    for (const PlacedItem& item : targets.items) {
        // An item that was not there at the start has no record, and the lookups with at() below
        // would throw.
        if (!records_.contains(&item.GetPlacement())) continue;
        if (tool_ == TransformTool::Rotate) {
            ApplyRotate(step, frame.centre, item, several);
        } else if (tool_ == TransformTool::Scale) {
            ApplyScale(step, frame, item, several);
        } else if (step.axisLock && !several) {
            ApplyAxisMove(step, item);
        } else {
            ApplyMove(step, item, several);
        }
        // Set even when a snapped turn has not reached its next step and leaves the placement
        // alone.
        item.model->changed = true;
    }
}

// The gizmo of one item has its parent's axes, and that of several has the world's.

void ToolDrag::ApplyMove(const DragStep& step, const PlacedItem& item, bool several) {
    DragStartRecord& record = records_.at(&item.GetPlacement());
    // The mask applies in the gizmo's axes, so the motion must be brought into them first.
    record.accumulatedMove += (several ? step.motion : ToParentAxes(item, step.motion)) * mask_;

    Float3 move = record.accumulatedMove;
    // Snapping cuts the total, not the step, so small motions are not lost: two steps of 0.06 give
    // 0, then 0.1. The cut is towards zero, so -0.17 becomes -0.1.
    for (int axis = 0; step.snap && axis < 3; ++axis)
        move[axis] -= std::fmod(move[axis], kMoveSnap);
    if (several) move = ToParentAxes(item, move);
    item.GetPlacement().position = record.position + FlipY(move) * GetPositionUnit(item);
}

// Shifts the anchor and makes up for it in the position, so that their sum changes by the drag
// alone. For an unturned model, a move of 0.2 along x at scale 1 goes wholly to the anchor; at
// scale 2 the anchor and the position take 0.1 each. Snapping plays no part.
void ToolDrag::ApplyAxisMove(const DragStep& step, const PlacedItem& item) const {
    Placement& placement = item.GetPlacement();
    const Float3 move = ToParentAxes(item, step.motion) * mask_;
    const Matrix4 ownAxes = Matrix4::Scale(placement.scale) *
                            Matrix4::FromEuler(placement.orientation * kDegreesToRadians);
    const Float3 anchorMove = FlipY(ownAxes.Inverse().TransformDirection(move));
    placement.position += FlipY(move) * GetPositionUnit(item) - anchorMove;
    placement.anchor += anchorMove;
}

void ToolDrag::ApplyRotate(const DragStep& step, Float3 centre, const PlacedItem& item,
                           bool several) {
    Placement& placement = item.GetPlacement();
    DragStartRecord& record = records_.at(&placement);
    const Matrix4 parent = item.GetParentMatrix();
    // Rotation only, so that the radius and the tangent keep their world lengths.
    const Matrix4 parentAxes = WithUnitAxes(parent).SetTranslation({});

    // The angle under which the motion along the ring is seen from its centre.
    const Matrix4 toGizmo = several ? Matrix4() : parentAxes.Inverse();
    const Float3 radius = toGizmo.TransformDirection(plane_.point - centre);
    const Float3 tangent = toGizmo.TransformDirection(step.motion) * (kAllAxes - mask_);
    // A motion as long as the radius turns by 45 degrees. The result is never negative, so the
    // cross product supplies the direction.
    float angle = std::atan2(Length(tangent), Length(radius));
    if (Dot(Cross(radius, tangent), mask_) > 0) angle = -angle;
    // Counted without snapping too, so that turning it on in mid-drag takes in the whole turn so
    // far.
    record.accumulatedAngle += angle;

    Float3 orientation = placement.orientation;
    Float3 pivot = GetPivot(item);
    if (step.snap) {
        const int snapStep = TruncateToInt(record.accumulatedAngle / kRotateSnap);
        // Nothing changes until the total crosses into another step of 45 degrees. The whole turn
        // is then applied to the recorded start, and so needs the centre of that time too.
        if (std::exchange(record.lastSnapStep, snapStep) == snapStep) return;
        angle = float(snapStep) * kRotateSnap;
        orientation = record.orientation;
        pivot = record.pivot;
        centre = startCentre_;
    }

    const Matrix4 turn = Matrix4::FromEuler(mask_ * angle);
    // For several items the turn is about world axes: it goes out of the parent's axes, turns, and
    // comes back.
    const Matrix4 turnInParent = several ? parentAxes * turn * parentAxes.Inverse() : turn;
    const Matrix4 turned = Matrix4::FromEuler(orientation * kDegreesToRadians) * turnInParent;
    placement.orientation = turned.DecomposeEuler() * kRadiansToDegrees;
    for (int axis = 0; axis < 3; ++axis) {
        if (placement.orientation[axis] < 0) placement.orientation[axis] += 360;
    }
    // A single item turns about its own pivot; several also circle their common centre.
    if (!several) return;

    pivot = centre + turn.TransformDirection(pivot - centre);
    placement.position = GetPositionForPivot(item, parent.Inverse().TransformPoint(pivot));
}

void ToolDrag::ApplyScale(const DragStep& step, const DragFrame& frame, const PlacedItem& item,
                          bool several) const {
    // The sides of the box, in world units from the gizmo.
    const Matrix4& boxToWorld = frame.boxToWorld;
    // The gizmo's centre in the box's space. The row lengths below turn distances from it into
    // world units, to match the motion.
    const Float3 origin = boxToWorld.Inverse().TransformPoint(frame.centre);
    const Float3 units(Length(boxToWorld.Row(0)), Length(boxToWorld.Row(1)),
                       Length(boxToWorld.Row(2)));
    const Float3 nearSides = (frame.box.min - origin) * units;
    const Float3 farSides = (frame.box.max - origin) * units;

    const bool uniform = mask_ == kAllAxes;
    // One axis sets the factor for all that are scaled: the handle for x and z follows the pull
    // along x.
    const int lead = uniform ? LongestAxis(farSides - nearSides) : mask_.x ? 0 : mask_.y ? 1 : 2;
    // The y handle points up, against its axis.
    const Float3 pull = FlipY(WithUnitAxes(boxToWorld).Inverse().TransformDirection(step.motion));
    // With the eye 5 units away, 20 pixels to the right make a growth of 0.1.
    const float growth =
        uniform ? Length(eye_ - frame.centre) * float(step.pixelsRight) * kUniformScalePerPixel
                : pull[lead];

    // The limit holds back all the components together, so that the shape is kept.
    Placement& placement = item.GetPlacement();
    // Several items scale in all their components whichever handle is pulled, as their own axes
    // need not be the world's.
    const Float3 scaled = several ? kAllAxes : mask_;
    // Read before the scale is written, so that the spread starts from where the item stood.
    const Float3 pivot = GetPivot(item);
    float factor = GetScaleFactor(growth, nearSides[lead], farSides[lead]);
    // Must finish before any component is multiplied. For a scale of (1, 0.002, 1) and a factor of
    // 0.1, y raises the factor to 0.5, and all three then use that.
    for (int axis = 0; axis < 3; ++axis) {
        if (scaled[axis]) factor = LimitFactor(placement.scale[axis], factor);
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (scaled[axis]) placement.scale[axis] *= factor;
    }
    if (!several) return;

    // Distances from the centre grow with the items: at a factor of 1.5, a pivot 4 away ends 6
    // away.
    const Float3 spread = frame.centre + (pivot - frame.centre) * factor;
    const Float3 position =
        GetPositionForPivot(item, item.GetParentMatrix().Inverse().TransformPoint(spread));
    if (uniform) {
        placement.position = position;
    } else {
        placement.position[lead] = position[lead];
    }
}

}  // namespace voxtrel
