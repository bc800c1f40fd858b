/*
 * Keeps the state of a drag between a button's press and its release, and feeds each move of the
 * pointer to the drags that are on. A press sets flags or opens a pan or a tool drag; OnMouseMove
 * reads them, changes the pane's PreviewState in place and asks for a draft frame. A tool drag
 * changes the scene between one captured undo state and its push. A release and a lost capture
 * both end in Cancel.
 */
#include "editor/preview/PreviewGestures.h"

#include <algorithm>
#include <utility>

#include "editor/context/EditorContext.h"
#include "editor/context/panes/PropertyPane.h"
#include "editor/context/panes/SceneTreePane.h"
#include "editor/preview/PreviewWindow.h"
#include "render/scene/VoxtrelRenderer.h"

namespace voxtrel {
namespace {

constexpr AxisMask kNoHandle{};

}  // namespace

PreviewGestures::PreviewGestures(PreviewWindow& pane, EditorContext& editor)
    : pane_(pane), editor_(editor), state_(pane.GetPreviewState()) {}

bool PreviewGestures::IsToolActive() const {
    const UIModel* model = pane_.GetUIModel();
    return model && model->GetSelection().AnyEnabled() && state_.settings.gizmos &&
           state_.settings.tool != TransformTool::None;
}

// Dereferences the pane's model without a test, so IsToolActive must have held first.
// BeginToolDrag is reached through a hovered handle, which needs an active tool, and DragTool
// tests again because the selection can change during a drag.
DragTargets PreviewGestures::GetTargets() const {
    const UIModel& model = *pane_.GetUIModel();
    return {model.GetSelection().GetTransformTargets(!state_.settings.sceneTreeViewMode),
            model.GetGpuModels().byItem};
}

Ray PreviewGestures::GetCursorRay() const {
    return GetRay(state_.settings, pane_.GetDisplaySize(), {float(cursor_.x), float(cursor_.y)});
}

void PreviewGestures::UpdateHover() {
    PreviewSettings& settings = state_.settings;
    AxisMask axes = kNoHandle;
    if (const auto gizmo = editor_.GetRenderer().GetActiveGizmo(); gizmo && IsToolActive()) {
        if (const auto hit = PickGizmoHandle(*gizmo, settings.tool, GetCursorRay())) {
            axes = hit->axes;
            settings.handleHitPoint = hit->point;
        }
    }
    // A frame is asked for only when the set of handles changes, so moving along one handle costs
    // no redraw.
    if (std::exchange(settings.activeHandles, axes) != axes) pane_.RequestRender(true);
}

void PreviewGestures::OnPointerLeft() {
    // A drag holds its handle, and goes on outside the display.
    if (pane_.GetDisplay().HasMouseCapture()) return;
    if (std::exchange(state_.settings.activeHandles, kNoHandle) != kNoHandle) {
        pane_.RequestRender(true);
    }
}

void PreviewGestures::OnMouseDown(KXMouse code) {
    cursor_ = pane_.GetDisplay().GetContentCursor();
    // Tested before the plain left press, which would otherwise take this click as a pick or
    // camera drag. With spacePan_ set, letting go of the space bar turns the pan into an ordinary
    // left drag.
    if (code == KXMouse::LeftDown && IsKeyDown(key::kSpace)) {
        spacePan_ = true;
        BeginPan();
    } else if (code == KXMouse::MiddleDown) {
        BeginPan();
    } else if (IsLeftPress(code)) {
        BeginLeftDrag();
    } else {
        rightDragging_ = true;
    }
}

void PreviewGestures::BeginLeftDrag() {
    // The gizmo may have changed under a pointer at rest.
    UpdateHover();

    const bool alt = IsKeyDown(key::kAlt);
    // In Selection mode a plain click picks and Alt frees the button for the camera; in the other
    // case a plain drag is the camera's and Alt or Control picks. A handle under the pointer comes
    // before both.
    const bool picks = state_.settings.navigationMode == NavigationMode::Selection
                           ? !alt
                           : alt || IsKeyDown(key::kControl);
    if (state_.settings.activeHandles != kNoHandle) {
        BeginToolDrag();
        dragging_ = true;
    } else if (picks) {
        pane_.RequestPick(cursor_);
    } else {
        dragging_ = true;
    }
}

void PreviewGestures::BeginPan() {
    const Ray ray = GetCursorRay();
    const DragPlane plane = GetViewPlane(state_.settings);
    // If the ray misses the plane, pan_ stays empty and the moves that follow pan nothing.
    if (const auto grabbed = IntersectDragPlane(plane, ray)) pan_ = {*grabbed, plane.normal};
}

void PreviewGestures::BeginToolDrag() {
    const std::optional<GizmoLayout> gizmo = editor_.GetRenderer().GetGizmo(state_.settings.tool);
    if (!gizmo) return;
    const Ray ray = GetCursorRay();
    toolDrag_.emplace(state_.settings, *gizmo, GetTargets());
    dragPoint_ = IntersectDragPlane(toolDrag_->GetPlane(), ray);
}

void PreviewGestures::OnMouseMove() {
    const KXPanel& display = pane_.GetDisplay();
    const KXPoint former = std::exchange(cursor_, display.GetContentCursor());
    if (!display.HasMouseCapture()) return UpdateHover();
    const Int2 motion = cursor_ - former;
    if (motion == Int2()) return;

    if (dragging_ && toolDrag_) {
        DragTool(motion);
    } else if (dragging_) {
        DragCamera(motion);
    }
    if (pan_) {
        const std::optional<Float3> hit = IntersectDragPlane(*pan_, GetCursorRay());
        // The pivot goes the opposite way to the pointer. Grabbed at x = 2 with the pointer now
        // over x = 5, it moves by -3, which brings the grabbed point back under the pointer for
        // the next ray.
        if (hit) state_.settings.pivot -= *hit - pan_->point;
    }
    if (rightDragging_ && IsKeyDown(key::kShift)) RotateLightRig(state_, motion);
    // While an Alt-drag's copies load, the pane still has the originals' model, so no frame is
    // asked for until PrepareDuplicates has seen the new one and cleared originals_.
    if (!originals_) pane_.RequestRender(true);
}

void PreviewGestures::DragCamera(Int2 motion) {
    if (state_.settings.orthographic) return;
    if (IsKeyDown(key::kShift)) {
        RotateEnvironment(state_, motion);
    } else if (state_.settings.navigationMode == NavigationMode::Camera || IsKeyDown(key::kAlt)) {
        OrbitCamera(state_, motion);
    }
}

void PreviewGestures::DragTool(Int2 motion) {
    if (!IsToolActive()) return;
    const std::optional<Float3> hit = IntersectDragPlane(toolDrag_->GetPlane(), GetCursorRay());
    if (!hit) return;
    // Captured at the first move that meets the plane, so a mere click on a handle leaves no undo
    // step.
    if (!std::exchange(undoStarted_, true)) editor_.CaptureUndoState();

    const DragTargets targets = GetTargets();
    if (!PrepareDuplicates(targets)) return;

    const TransformTool tool = toolDrag_->GetTool();
    // Steps are relative: from x = 1 to x = 1.25 the motion is 0.25. If the press missed the plane
    // there is no former point, and the first step has no motion.
    const DragStep step{.motion = *hit - dragPoint_.value_or(*hit),
                        .pixelsRight = motion.x,
                        .snap = IsKeyDown(key::kShift),
                        .axisLock = state_.settings.axisLock && tool == TransformTool::Move};
    toolDrag_->Apply(step, targets);
    dragPoint_ = hit;
    if (!targets.AreSeveral()) {
        editor_.GetPropertyEditor().RefreshTransformControls(tool, step.axisLock);
    }
}

bool PreviewGestures::PrepareDuplicates(const DragTargets& targets) {
    if (originals_) {
        // The copies have not arrived. DragTool then leaves dragPoint_ alone, so the first step
        // after they come also covers the plane motion made meanwhile.
        if (originals_.get() == pane_.GetUIModel()) return false;
        originals_.reset();
        toolDrag_->CaptureDragStart(targets);
        return true;
    }
    const bool hasWholeItem =
        std::ranges::any_of(targets.selection.GetEntries(), &SceneEntry::whole);
    // One drag duplicates once at most, and only if a whole item is among the targets.
    if (duplicated_ || !hasWholeItem || !IsKeyDown(key::kAlt)) return true;

    duplicated_ = true;
    // Holding the old model also keeps its address from being reused, which the comparison above
    // relies on.
    originals_ = pane_.GetUIModel()->Retain();
    editor_.GetPropertyEditor().DuplicateModels(targets.selection,
                                                {.duplicateMaterials = IsKeyDown(key::kControl),
                                                 .undoAlreadyOpen = true,
                                                 .groupIntoFolder = true});
    return false;
}

// Also runs when no tool drag was on, so the flags decide: undo is pushed only if one was
// captured, and the tree is rebuilt only after a duplication.
void PreviewGestures::EndToolDrag() {
    toolDrag_.reset();
    originals_.reset();
    if (std::exchange(undoStarted_, false)) editor_.PushUndoState();
    if (std::exchange(duplicated_, false)) {
        editor_.GetSceneTree().SetSelection(editor_.GetSelection());
        editor_.GetSceneTree().RebuildRows();
    }
}

void PreviewGestures::OnMouseUp(KXMouse code) {
    // The release of any button gives up the capture, and with it every drag.
    Cancel();
    if (code != KXMouse::RightUp) return;
    editor_.RequestItemMenu();
    pane_.RequestPick(pane_.GetDisplay().GetContentCursor());
}

void PreviewGestures::OnSpaceBar(bool down) {
    // A repeated key-down finds dragging_ already false and does not grab the plane anew.
    if (down && dragging_) {
        dragging_ = false;
        spacePan_ = true;
        BeginPan();
    } else if (!down && spacePan_) {
        dragging_ = true;
        spacePan_ = false;
        pan_.reset();
        // The pan has moved the view, so the tool's point is taken again; otherwise the next step
        // would carry the pan's travel into the items.
        if (toolDrag_) dragPoint_ = IntersectDragPlane(toolDrag_->GetPlane(), GetCursorRay());
    }
}

void PreviewGestures::Cancel() {
    dragging_ = rightDragging_ = spacePan_ = false;
    pan_.reset();
    EndToolDrag();
}

}  // namespace voxtrel
