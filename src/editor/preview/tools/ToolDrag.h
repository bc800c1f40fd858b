#pragma once

#include <unordered_map>

#include "editor/preview/tools/GizmoHits.h"

namespace voxtrel {

/// What a tool acts on. It is made anew for each step, as every frame replaces the built models.
struct DragTargets {
    DragTargets(SelectionSet targets, const GpuModelMap& builtModels);

    bool AreSeveral() const { return items.size() > 1; }

    SelectionSet selection;
    const GpuModelMap& models;
    std::vector<PlacedItem> items;
};

/// One move of the pointer.
struct DragStep {
    Float3 motion;          ///< On the drag plane, in world space.
    int pixelsRight = 0;    ///< For the scale tool's centre handle.
    bool snap = false;      ///< To tenths of a unit, or to eighths of a turn.
    bool axisLock = false;  ///< The move tool shifts a single item's anchor.
};

/// One drag of a gizmo's handle. It edits the targets' placements, and knows nothing of undo.
class ToolDrag {
public:
    /// `settings` gives the tool, its active handle, the point grabbed and the eye.
    ToolDrag(const PreviewSettings& settings, const GizmoLayout& gizmo, const DragTargets& targets);

    TransformTool GetTool() const { return tool_; }
    /// On which the pointer's motion is to be measured.
    const DragPlane& GetPlane() const { return plane_; }

    /// Starts over with other targets. Items that it has not seen here are never changed.
    void CaptureDragStart(const DragTargets& targets);
    void Apply(const DragStep& step, const DragTargets& targets);

private:
    /// What snapping refers to.
    struct DragStartRecord {
        Float3 position;
        Float3 orientation;
        Float3 pivot;
        Float3 accumulatedMove;
        float accumulatedAngle = 0;
        int lastSnapStep = 0;
    };

    /// The box whose sides follow the scale handles.
    struct DragFrame {
        Float3 centre;  ///< Of the gizmo, in world space.
        Matrix4 boxToWorld;
        Bounds box;
    };

    DragPlane ComputeDragPlane(const GizmoLayout& gizmo, Float3 grabbed,
                               const DragTargets& targets) const;
    Float3 HandlePlanePoint(const Matrix4& frame) const;
    DragFrame ComputeDragFrame(const DragTargets& targets) const;

    void ApplyMove(const DragStep& step, const PlacedItem& item, bool several);
    void ApplyAxisMove(const DragStep& step, const PlacedItem& item) const;
    void ApplyRotate(const DragStep& step, Float3 centre, const PlacedItem& item, bool several);
    void ApplyScale(const DragStep& step, const DragFrame& frame, const PlacedItem& item,
                    bool several) const;

    TransformTool tool_;
    Float3 mask_;
    Float3 eye_;
    DragPlane plane_;
    Float3 startCentre_;
    std::unordered_map<const Placement*, DragStartRecord> records_;
};

}  // namespace voxtrel
