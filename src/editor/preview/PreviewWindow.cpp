/*
 * Holds the viewing state that gestures, menus and bars work on, and turns changes to it into
 * numbered frame requests for the render queue. The answers come to OnRenderFinished, which shows
 * a frame unless a newer one is already on the display. Button presses pass through OnDisplayMouse
 * to the gestures, with the mouse captured and drafts held until the release. Timers lift the
 * draft hold, notice a lost capture and put up the waiting notice. While model_ is null and the
 * editor has a current model, the selection counts as still loading.
 */
#include "editor/preview/PreviewWindow.h"

#include <algorithm>
#include <utility>

#include "editor/context/EditorContext.h"
#include "editor/context/panes/MaterialBrowserPane.h"
#include "editor/preview/PreviewDisplay.h"
#include "editor/preview/PreviewItemMenu.h"
#include "ui/kx/core/KXLayout.h"
#include "ui/kx/dialogs/KXPopupMenu.h"
#include "ui/kx/panes/KXPanelManager.h"
#include "ui/kx/panes/KXUIPanel.h"

namespace voxtrel {
namespace {

constexpr KXPoint kInitialSize{480, 300};
// How often a drag's capture is checked, and so about how long its loss can go unnoticed.
constexpr int kCaptureWatchMs = 30;
/// How long thumbnails wait after a draft.
constexpr int kRefineMs = 1000;
/// A wait for the picture longer than this is shown on it.
constexpr int kWaitNoticeMs = 500;
/// From the pane's top right to the button in its header.
constexpr KXPoint kPaneMenuOffset{-22, -22};

}  // namespace

PreviewWindow::PreviewWindow(KXObject* parent, EditorContext& editor)
    : KXPanel(parent, {}, kInitialSize),
      editor_(editor),
      display_(CreateChild<PreviewDisplay>(this)),
      warmUp_(editor.GetRenderThread()) {
    display_->SetClickCallback([this](KXMouse code) { OnDisplayMouse(code); });
    // Brings the space bar's strokes to OnGlobalInput.
    AddGlobalInputHook();

    // One pixel of frame on every side, and one between the picture and each bar.
    const KXLayout column = KXLayout::Column()
                                .AddSpace(PreviewBars::kTopHeight + 2)
                                .AddControl(display_, true)
                                .AddSpace(PreviewBars::kBottomHeight + 2);
    SetLayout(KXLayout::Row().AddSpace(1).AddLayout(column, true).AddSpace(1));
}

PreviewWindow::~PreviewWindow() {
    // Jobs in the queue hold this pane as their callback and must be gone before its members are.
    editor_.GetRenderThread().CancelJobs(*this);
}

KXPanel& PreviewWindow::GetDisplay() {
    return *display_;
}

Float2 PreviewWindow::GetDisplaySize() const {
    const KXPoint size = display_->GetSize();
    return {float(size.x), float(size.y)};
}

// Frames

void PreviewWindow::RequestRender(bool draft) {
    // Comes before the early return, so the controls follow the state even when no frame is sent.
    ShowState();
    // The selection is still being loaded, and will ask for its own frame.
    if (!model_ && editor_.GetCurrentModel()) return WatchWaiting(false);

    RenderQueue& queue = editor_.GetRenderThread();
    if (draft && model_) {
        // Each draft starts the wait again. With drafts at 0, 400 and 900 ms the hold is lifted at
        // about 1900 ms, once the view has come to rest.
        queue.SetDraftHold(true);
        refineTimer_.Stop();
        refineTimer_.Start(kRefineMs);
    }

    state_.settings.environment = editor_.GetScene().environment;
    // The order matters: the copy takes a pending pick or drop along, and only then are they
    // cleared in the state. Otherwise each later frame would repeat the pick.
    PreviewSettings settings = state_.settings;
    state_.settings.pickRequest = state_.settings.materialDrop = false;
    settings.showInfo = state_.showInfo;
    settings.present = true;
    // The target number comes back as frameNumber and tells which request was answered. Retain
    // keeps the model alive while the job waits; with nothing selected the frame is drawn without
    // a model.
    queue.QueueRender({.model = model_ ? model_->Retain() : nullptr,
                       .callback = this,
                       .target = ++lastRequestedFrame_,
                       .size = display_->GetSize(),
                       .preview = true,
                       .notify = true,
                       .settings = std::move(settings)});
    WatchWaiting(false);
}

// Fills in the environment and the info switch as RequestRender does, but on a copy, so a pending
// pick stays in the state for the preview's own frame.
void PreviewWindow::WarmUp() {
    PreviewSettings settings = state_.settings;
    settings.environment = editor_.GetScene().environment;
    settings.showInfo = state_.showInfo;
    warmUp_.Queue(settings, display_->GetSize());
}

void PreviewWindow::OnRenderFinished(UIModel* model, platform::Bitmap pixels,
                                     intptr_t frameNumber) {
    // Counts empty answers too, so a frame that brought no picture still ends the wait. If frame 7
    // comes before frame 6, the count stays at 7.
    lastAnsweredFrame_ = std::max(lastAnsweredFrame_, frameNumber);
    // The newest job runs first, so a frame of the former selection may come after this one's.
    if (!pixels.IsEmpty() && frameNumber >= lastShownFrame_) {
        // From here on older frames are dropped: with 7 on the display, a late 6 is not shown.
        lastShownFrame_ = frameNumber;
        shownModel_ = model;
        display_->Present(std::move(pixels));
        // Asked for earlier, the readying would come between the selection's loading and its
        // first frame: the worker takes it whenever no frame of the preview is waiting.
        if (!IsWaiting()) WarmUp();
    }
    WatchWaiting(true);
}

// There are two reasons to wait: the selection has no model yet, or the newest request is
// unanswered. Older requests do not count once the newest is answered.
bool PreviewWindow::IsWaiting() const {
    return (!model_ && editor_.GetCurrentModel()) || lastAnsweredFrame_ < lastRequestedFrame_;
}

// A frame's arrival restarts the wait, while a mere request leaves a running timer alone. So
// requests at 0 and 300 ms with no answer still bring the notice at 500 ms, however many more
// follow.
void PreviewWindow::WatchWaiting(bool frameCame) {
    if (frameCame || !IsWaiting()) {
        waitNotice_.Stop();
        display_->ShowWaiting({});
    }
    // Frames that come one after another, as in a drag, show no notice.
    if (IsWaiting() && !waitNotice_.IsRunning()) waitNotice_.Start(kWaitNoticeMs, /*oneShot=*/true);
}

void PreviewWindow::RequestPick(KXPoint point) {
    state_.settings.pickPoint = point;
    // The pick travels with the next frame. If the selection is still loading, RequestRender
    // returns before clearing this, and the pick goes out with the first frame after that.
    state_.settings.pickRequest = true;
    RequestRender(false);
}

void PreviewWindow::SetUIModel(UIModel* model, bool render) {
    model_ = model;
    ShowState();
    if (render) RequestRender(false);
    // Needed even without a render: a null model starts the wait for a selection that is being
    // loaded.
    WatchWaiting(false);
}

// The viewing state

void PreviewWindow::ShowState() {
    display_->ShowState(state_.settings, IsMaximized());
    bars_.ShowState();
}

void PreviewWindow::OnSettingChanged(KXPhase phase) {
    // The Begin phase asks for no frame; the phases after it ask for drafts.
    if (phase != KXPhase::Begin) RequestRender(true);
}

void PreviewWindow::ApplyPreviewState(const PreviewState& state) {
    state_ = state;
    // Both must follow the new state. SetViewPreset takes lastView_ as the view being left, and
    // ToggleWireframe returns to lastShading_.
    lastView_ = state.settings.currentView;
    lastShading_ = state.settings.shading;
    RequestRender(true);
}

// Asks for no frame itself; that is left to the caller, as ShowPaneMenu does after its switch.
void PreviewWindow::ResetView(bool allViews) {
    ResetCamera(state_, allViews);
    lastView_ = state_.settings.currentView;
    ShowState();
}

void PreviewWindow::ResetViewerOptions() {
    // Cleared first, because ResetCamera then works on the fresh state.
    state_ = {};
    lastShading_ = state_.settings.shading;
    ResetView(true);
}

void PreviewWindow::SetTool(TransformTool tool) {
    // Choosing the tool that is already set costs no frame.
    if (std::exchange(state_.settings.tool, tool) != tool) RequestRender(false);
}

void PreviewWindow::SetViewPreset(PreviewViewKind view, bool render) {
    // The exchange hands SwitchView the view being left and records the new one in the same step.
    SwitchView(state_, std::exchange(lastView_, view), view);
    ShowState();
    if (render) RequestRender(true);
}

void PreviewWindow::SetShading(PolygonMode shading) {
    state_.settings.shading = lastShading_ = shading;
    RequestRender(true);
}

void PreviewWindow::ToggleWireframe() {
    // From Normal this goes to Wireframe and back to Normal. If wireframe was set through
    // SetShading, lastShading_ is Wireframe as well, and Normal is used so that the toggle does
    // not stick.
    PolygonMode& shading = state_.settings.shading;
    if (shading != PolygonMode::Wireframe) {
        lastShading_ = std::exchange(shading, PolygonMode::Wireframe);
    } else {
        shading = lastShading_ == PolygonMode::Wireframe ? PolygonMode::Normal : lastShading_;
    }
    RequestRender(true);
}

void PreviewWindow::FrameSelection() {
    if (!model_) return;
    SelectionSet selection = model_->GetSelection();
    if (selection.IsMaterialSlotMode()) {
        SceneModel* owner = selection.GetSlotModel();
        const int mesh = selection.GetMeshIndex();
        // A material slot is widened to something that has bounds: its mesh if the scene tree view
        // is on and a mesh is named, or else the whole model that owns it.
        selection = state_.settings.sceneTreeViewMode && mesh != SelectionSet::kNone
                        ? SelectionSet::InitWithMesh(owner, mesh)
                        : SelectionSet::InitWithItem(owner);
    }
    const GpuModelMap& models = model_->GetGpuModels().byItem;
    const Float3 centre = ComputeSelectionPivot(true, selection, models).GetTranslation();
    const Bounds box = ComputeSelectionBounds(selection, models);
    // A frame is asked for only if FrameBounds returns true.
    if (FrameBounds(state_.settings, GetDisplaySize(), centre, box)) RequestRender(true);
}

// The pane in its window

KXUIPanel* PreviewWindow::GetFrame() const {
    // Null when the parent is not a KXUIPanel. The pane then counts as not maximised, and
    // SetMaximized does nothing.
    return dynamic_cast<KXUIPanel*>(GetParent());
}

bool PreviewWindow::IsMaximized() const {
    return GetFrame() && GetFrame()->IsMaximized();
}

void PreviewWindow::SetMaximized(bool maximized) {
    if (!GetFrame() || maximized == IsMaximized()) return;
    if (maximized) {
        editor_.GetPanelManager().MaximizePanel(GetFrame());
    } else {
        editor_.GetPanelManager().RestorePanels();
    }
    // The maximise button and the bars read IsMaximized, so they are updated after the panel
    // manager has acted.
    ShowState();
}

void PreviewWindow::OnPaint(KXPaintContext& context) {
    bars_.Paint(context);
}

void PreviewWindow::OnSize() {
    bars_.OnSize();
    // The picture is rendered at the display's size, so a new size needs a new frame.
    RequestRender(false);
}

void PreviewWindow::ShowPaneMenu() {
    enum Command { kResetOptions = 1, kInfo, kOcclusion, kDraftTextures, kResetView, kMaximize };
    PreviewSettings& settings = state_.settings;

    KXPopupMenu menu(this);
    menu.AddItem(kResetView, "Reset View");
    menu.AddSeparator();
    menu.AddItem(kResetOptions, "Reset Viewer Options");
    menu.AddSeparator();
    menu.AddItem(kDraftTextures, "Draft Textures", settings.draftTextures);
    menu.AddSeparator();
    menu.AddItem(kInfo, "Show Info", state_.showInfo);
    menu.AddItem(kOcclusion, "Show AO", settings.showAmbientOcclusion);
    menu.AddSeparator();
    menu.AddItem(kMaximize, IsMaximized() ? "Restore Panel Size" : "Maximize Panel");

    // In a pane 480 wide the menu opens at (458, -22), above the pane's own top edge. Closing it
    // without a choice matches no case, since the ids start at 1.
    switch (menu.Show(KXPoint(GetSize().x, 0) + kPaneMenuOffset)) {
        case kResetOptions: ResetViewerOptions(); break;
        case kInfo: state_.showInfo = !state_.showInfo; break;
        case kOcclusion: settings.showAmbientOcclusion = !settings.showAmbientOcclusion; break;
        case kDraftTextures: settings.draftTextures = !settings.draftTextures; break;
        case kResetView: ResetView(false); break;
        case kMaximize: ToggleMaximized(); break;
    }
    RequestRender(false);
}

void PreviewWindow::ShowItemMenu(const SelectionSet& selection, KXPoint point) {
    RunPreviewItemMenu(*this, editor_, selection, point);
}

// Input

void PreviewWindow::OnDisplayMouse(KXMouse code) {
    switch (code) {
        case KXMouse::Move: return gestures_.OnMouseMove();
        case KXMouse::LeftDown:
        case KXMouse::LeftDoubleClick:
        case KXMouse::RightDown:
        case KXMouse::RightDoubleClick:
        case KXMouse::MiddleDown:
        case KXMouse::MiddleDoubleClick:
            // The hold and the capture come before the gesture starts, as OnMouseMove treats a
            // pointer without capture as mere hovering.
            editor_.GetRenderThread().SetDraftHold(true);
            display_->CaptureMouse();
            // A capture lost to another window may bring no button release, so it is watched for
            // by timer.
            captureWatch_.Start(kCaptureWatchMs);
            return gestures_.OnMouseDown(code);
        case KXMouse::LeftUp:
        case KXMouse::RightUp:
        // The capture and the draft hold end first, so that the pick and item menu which a right
        // release asks for start without them.
        case KXMouse::MiddleUp: EndCapture(); return gestures_.OnMouseUp(code);
        default: return;
    }
}

void PreviewWindow::EndCapture() {
    editor_.GetRenderThread().SetDraftHold(false);
    display_->ReleaseMouseCapture();
    captureWatch_.Stop();
}

void PreviewWindow::OnTimer(int id) {
    if (id == kWaitNotice) {
        // A new selection is built for its first frame.
        const bool isNew = !model_ || model_ != shownModel_;
        if (IsWaiting()) display_->ShowWaiting(isNew ? "Loading model..." : "Rendering...");
    } else if (id == kRefine) {
        editor_.GetRenderThread().SetDraftHold(false);
    } else if (!display_->HasMouseCapture()) {
        EndCapture();
        gestures_.Cancel();
    }
}

void PreviewWindow::OnGlobalInput(KXInputEvent& event) {
    const bool isStroke = event.code == KXInput::KeyDown || event.code == KXInput::KeyUp;
    // Strokes of the space bar outside a drag come here as well; OnSpaceBar ignores them unless a
    // left drag or its pan is on.
    if (isStroke && event.value == key::kSpace)
        gestures_.OnSpaceBar(event.code == KXInput::KeyDown);
}

void PreviewWindow::OnWheel(int delta) {
    // The cursor is measured from the display, so a y beyond its height lies below the picture,
    // where the wheel does not zoom.
    if (display_->GetContentCursor().y > display_->GetSize().y) return;
    ZoomCamera(state_.settings, delta,
               {.fine = IsKeyDown(key::kShift), .fieldOfView = IsKeyDown(key::kAlt)});
    RequestRender(true);
}

bool PreviewWindow::DropMaterial(SceneMaterial* material) {
    const KXPoint cursor = display_->GetContentCursor();
    if (!material || !display_->GetClientRect().Contains(cursor)) return false;

    Scene& scene = editor_.GetScene();
    // A material that the scene already has is used itself. One from elsewhere is copied into the
    // scene first, so that later edits there leave the source alone, and the browser's list is
    // refreshed to show it.
    if (const int32_t index = scene.IndexOfMaterial(material); index >= 0) {
        editor_.SetDroppedMaterial(scene.materials[index]);
    } else {
        scene.materials.push_back(std::make_shared<SceneMaterial>(*material));
        editor_.SetDroppedMaterial(scene.materials.back());
        editor_.GetMaterialBrowser().RefreshSceneMaterials();
    }
    // Must be set before RequestPick, which sends the settings off with the frame. The pick then
    // finds what lies under the pointer for the dropped material.
    state_.settings.materialDrop = true;
    RequestPick(cursor);
    return true;
}

}  // namespace voxtrel
