/*
 * Runs the Scene Setup window: it holds the scene, the current model, the undo history and the
 * worker, and offers them to the panes as services. A new selection becomes a UIModel that is
 * queued on the worker. When the job is done, a posted message brings the result back to
 * OnRenderFinished, which hands the model to the preview. An edit is framed by CaptureUndoState
 * before it and PushUndoState after it, while undo and redo put a stored scene and selection back
 * and refresh the panes.
 */
#include "editor/window/ModelOptionsUI.h"

#include <algorithm>

#include "editor/dialogs/ImportOptionsUI.h"
#include "editor/editing/SceneEdits.h"
#include "editor/editing/SelectionGroups.h"
#include "editor/window/TopBar.h"
#include "editor/window/commands/FileChecks.h"
#include "editor/window/commands/Menus.h"
#include "editor/window/commands/SceneCommands.h"
#include "editor/window/commands/ShortcutActions.h"
#include "editor/worker/ModelRenderThread.h"
#include "editor/worker/RenderJobProcessor.h"
#include "foundation/files/Folders.h"
#include "foundation/files/Paths.h"
#include "geometry/primitives/ParametricModel.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/core/KXLayout.h"
#include "ui/kx/dialogs/KXPopupDialog.h"

namespace voxtrel {
namespace {

constexpr KXPoint kWindowSize(1000, 650);
constexpr int kGeometryIntervalMs = 250;
constexpr int kTopBarIntervalMs = 3000;
constexpr int kRelinkDelayMs = 100;

}  // namespace

// Opening and closing

ModelOptionsUI::ModelOptionsUI(KXObject* owner, const std::string& libraryRoot,
                               VoxtrelRenderer& renderer, bool checkMissingFiles)
    : KXWindow(owner, {}, kWindowSize, "Scene Setup", kResizable),
      renderer_(renderer),
      libraryRoot_(NormalizePath(libraryRoot)),
      worker_(std::make_shared<ModelRenderThread>(
          renderer, ModelRenderThread::Listener{
                        .onJobFinished = [this] { PostUserMessage(0); },
                        .onPickResult = [this](UIModel& model) { picks_.OnPickResult(model); }})) {
    renderer.GetLibrary().ForgetRelinks();
    uiCache_.SetFile(MakeProductDataFolder() + "voxtrel2_ui_cache", CacheFile::Access::ReadWrite);
    AddGlobalInputHook();
    AddMenus(*CreateChild<KXMenuBar>(this, static_cast<KXMenuBarDelegate*>(this)));

    // In two steps, because a pane that gets its size reaches the others through the workspace.
    workspace_ = std::make_unique<Workspace>(*this);
    // Build is a call of its own because workspace_ must already be set when the panes ask this
    // window for each other.
    workspace_->Build();
    CenterOnParent();

    geometryTimer_.Start(kGeometryIntervalMs);
    topBarTimer_.Start(kTopBarIntervalMs);
    tipTimer_.Start(HelpTips::kTickMs);
    // The check runs from the timer, so the constructor has returned before it starts.
    if (checkMissingFiles) relinkTimer_.Start(kRelinkDelayMs, /*oneShot=*/true);
}

ModelOptionsUI::~ModelOptionsUI() {
    GetMaterialBrowser().DeleteAllItems();
    // An empty selection queues no new load, and quiet keeps the preview from rendering once more.
    SetSelection({}, {.quiet = true});
    // Before the worker's models go, so that nothing paints or reacts with them afterwards.
    Destroy();
    worker_->Stop();
    // Comes last, since OnDestroy and the pane getters still use the workspace.
    workspace_.reset();
}

void ModelOptionsUI::LoadScene(const Scene& scene) {
    scene_.AssignCopy(scene);
    // Files are relinked before LoadAllModels queues the loads that need them.
    for (const auto& model : scene_.models) renderer_.GetLibrary().RelinkModelFiles(*model);
    LoadAllModels();
    GetSceneTree().RebuildRows();
    GetMaterialBrowser().RefreshSceneMaterials();
    GetPreview().GetDisplay().Show(true);
}

// The order matters. The browsers can return to a remembered folder only after their libraries
// have been loaded, and a selection restored from memory has already queued its load when the
// worker starts. Without memory the panes keep their initial state.
void ModelOptionsUI::Prepare(const EditorMemory* memory) {
    if (memory) {
        RestoreViews(*memory);
        workspace_->LoadUIPrefs();
    }
    GetToolBar().StartPackThread();
    GetMaterialBrowser().LoadLibrary();
    GetModelBrowser().LoadLibrary();
    if (memory) RestoreBrowsers(*memory);
    worker_->Start(std::make_unique<RenderJobProcessor>(renderer_));
    // The first snapshot, which is the state that the first edit can return to.
    CaptureUndoState();
}

void ModelOptionsUI::RestoreViews(const EditorMemory& memory) {
    const SelectionSet selection =
        RestoreSelection(scene_, memory.selectionGroups, memory.selectionIndex);
    SetSelection(selection);

    SceneTreePane& tree = GetSceneTree();
    tree.SetViewMode(memory.treeShowsMeshes ? SceneViewMode::Meshes : SceneViewMode::Materials);
    tree.SetAddToGroup(memory.addToGroup);
    // SetSelection above changes the window's selection but only redraws the tree, so the tree has
    // to be told separately.
    tree.SetSelection(selection);
    GetPreview().ApplyPreviewState(memory.preview);
}

void ModelOptionsUI::RestoreBrowsers(const EditorMemory& memory) {
    GetMaterialBrowser().SelectPresetFolder(memory.materialFolder);
    GetModelBrowser().SelectPath(memory.modelFolder, memory.modelItem);
    // Follows the choice of folders, so that the offsets are applied to the content they were
    // taken from.
    workspace_->RestoreScrollPositions(memory.paneOffsets);
    GetMaterialBrowser().SetTab(MaterialTab{memory.browserView});
}

// The scroll offsets come from scrollPositions_, which OnDestroy fills, while the other values are
// read from the panes. So this gives the last offsets only after OnDestroy has run, and it still
// needs the workspace.
EditorMemory ModelOptionsUI::GetMemory() {
    const SelectionSet selection = GetSelection();
    EditorMemory memory{
        .selectionIndex = selection.GetMaterialIndex(),
        .treeShowsMeshes = GetSceneTree().GetViewMode() == SceneViewMode::Meshes,
        .addToGroup = GetSceneTree().GetAddToGroup(),
        .selectionGroups = GetSelectionGroups(scene_, selection),
        .preview = GetPreview().GetPreviewState(),
        .paneOffsets = scrollPositions_,
        .browserView = int32_t(GetMaterialBrowser().GetTab()),
        .materialFolder = GetMaterialBrowser().GetCurrentPath(),
        .modelFolder = GetModelBrowser().GetCurrentPath(),
        .modelItem = GetModelBrowser().GetSelectedFolder(),
    };
    // The axis lock is not carried over: a restored preview starts with it off.
    memory.preview.settings.axisLock = false;
    return memory;
}

bool ModelOptionsUI::CanClose() {
    // With nothing to undo, the window closes without a question. That includes the case where the
    // user has undone each step.
    return !undo_.CanUndo() ||
           KXPopupDialog(this, "Confirm", "Are you sure you want to cancel without saving?",
                         KXPopupDialog::Buttons::YesCancelsNo)
                   .DoModal() == kAccepted;
}

void ModelOptionsUI::OnDestroy() {
    // Saved here because GetMemory reads the offsets from this copy and not from the panes.
    scrollPositions_ = workspace_->GetScrollPositions();
    workspace_->SaveUIPrefs();
}

// The selection

SelectionSet ModelOptionsUI::GetSelection() const {
    // The selection has no field of its own. It belongs to the current model, and no model means
    // an empty selection.
    return currentModel_ ? currentModel_->GetSelection() : SelectionSet();
}

// Does nothing if the selection is the same, unless force is set. Otherwise the old model is
// retired and, for a selection that is not empty, a new one is made and queued. The preview stays
// without a model until OnRenderFinished.
void ModelOptionsUI::SetSelection(const SelectionSet& selection, SelectionChange change) {
    if (currentModel_ && !change.force && currentModel_->GetSelection() == selection) return;
    // The former model is kept until a job finishes instead of being released here, where callers
    // may still be using it.
    if (currentModel_) replacedModels_.push_back(std::move(currentModel_));
    if (selection.IsEmpty()) return GetPreview().SetUIModel(nullptr, !change.quiet);

    currentModel_ = std::make_shared<UIModel>(*worker_, selection);
    QueueLoad(currentModel_);
    // The preview gets the new one when it has been loaded.
    GetPreview().SetUIModel(nullptr, /*render=*/false);
    if (!change.quiet) GetPreview().GetDisplay().Redraw();
    GetSceneTree().GetPanel().Redraw();
}

void ModelOptionsUI::LoadAllModels() {
    // Each goes to the front of the queue, so the first is loaded first.
    for (auto model = scene_.models.rbegin(); model != scene_.models.rend(); ++model) {
        // The job holds the sole reference to such a model. Its result is not the current model,
        // so OnRenderFinished shows nothing for it.
        QueueLoad(std::make_shared<UIModel>(*worker_, SelectionSet::InitWithItem(model->get())));
    }
}

void ModelOptionsUI::QueueLoad(std::shared_ptr<UIModel> model) {
    worker_->QueueRender(
        {.model = std::move(model), .callback = this, .preview = true, .notify = true});
}

void ModelOptionsUI::OnRenderFinished(UIModel* model, platform::Bitmap, intptr_t) {
    replacedModels_.clear();
    // Drops results that came too late. If the selection goes from A to B while A is loading, A's
    // result ends here and B's is shown.
    if (!model || model != currentModel_.get()) return;
    picks_.SyncAnimations(*model);
    GetSceneTree().RebuildRows();
    GetSceneTree().ScrollSelectionIntoView();
    // Tested again, because the calls above reach other panes and may have changed the selection.
    if (model == currentModel_.get()) GetPreview().SetUIModel(model, /*render=*/true);
}

// Undo

void ModelOptionsUI::CaptureUndoState() {
    // The material open in the property editor is stored too, so that ShowUndoEntry can open its
    // page again.
    undo_.Capture(scene_, GetSelection(), GetPropertyEditor().GetEditedObject().materialIndex);
}

void ModelOptionsUI::PushUndoState() {
    undo_.Push();
    UpdateUndoButtons();
    // The snapshot taken before the edit has become a step, so a new one is needed as the starting
    // point of the next edit.
    CaptureUndoState();
}

void ModelOptionsUI::UndoRedo(bool redo) {
    // Shortcuts and menus can ask for a step that does not exist, and the result of Step is
    // dereferenced below.
    if (!(redo ? undo_.CanRedo() : undo_.CanUndo())) return;
    // The selection has moved, and models have been loaded, since the last snapshot.
    CaptureUndoState();
    ShowUndoEntry(*undo_.Step(redo));
    UpdateUndoButtons();
    Redraw();
    // The restored state is now the one that the next edit starts from.
    CaptureUndoState();
}

void ModelOptionsUI::ShowUndoEntry(const UndoEntry& entry) {
    // The panes point at these records until they have been refreshed.
    const Scene former = scene_;
    // Lets go of the property editor's model before the scene's records are exchanged.
    GetPropertyEditor().ShowModel(nullptr);
    scene_.AssignShared(entry.scene);
    SetSelection(entry.selection);
    // The tree keeps its own selection and does not follow SetSelection.
    GetSceneTree().SetSelection(entry.selection);
    GetMaterialBrowser().RefreshSceneMaterials();
    GetSceneTree().RebuildRows();
    // The cast also rejects a negative index, which becomes a huge number. With three materials, 0
    // to 2 pass, while -1 and 3 open no page.
    if (size_t(entry.editPageMaterial) < scene_.materials.size()) {
        GetPropertyEditor().ShowMaterial(nullptr, scene_.materials[entry.editPageMaterial].get(), 0,
                                         {.lookUp = true});
    }
}

void ModelOptionsUI::UpdateUndoButtons() {
    GetToolBar().SetUndoRedoEnabled(undo_.CanUndo(), undo_.CanRedo());
}

// Services of the panes

std::optional<ImportOptions> ModelOptionsUI::ChooseImportOptions(const std::string& path,
                                                                 bool sequence) {
    const std::string extension = GetExtensionLower(path);
    // Only these two formats have import options to ask for. Other files get the defaults without
    // a dialog.
    if (extension != ".obj" && extension != ".c4d") return ImportOptions();
    if (!preferences_.importOptions.askBeforeImport) return preferences_.importOptions;
    const std::string title =
        sequence ? "Sequence Import Preferences" : "Import Preferences for " + GetPathLeaf(path);
    ImportOptionsUI dialog(this, *this, title, path, /*noAnimation=*/sequence);
    // An empty result means that the user cancelled, which callers must tell apart from default
    // options.
    if (dialog.DoModal() != kAccepted) return std::nullopt;
    return dialog.GetOptions();
}

void ModelOptionsUI::AddModel(const NewModel& model) {
    const std::shared_ptr<SceneModel> added = SceneCommands(*this).AddModel(model);
    // The push count marks the moment of the import. WithdrawModel compares such a count with the
    // present one to see whether anything was edited since.
    if (added && added->IsModelFile()) picks_.WatchImport(added, undo_.GetPushCount());
}

void ModelOptionsUI::AddExtrusionModel() {
    AddModel({.path = "Extrusion Model.extrusion", .sourceType = SourceType::LayerExtrusion});
    // A new extrusion follows the first path layer; without one it has nothing to show.
    const OutlineShape* outline = GetRenderer().GetModelLoader().FindHostOutline(0);
    if (!outline || outline->contours.empty()) {
        // The host gathers its path layers as the window opens, so the choice counts from the
        // next time.
        KXPopupDialog(this, "Extrude",
                      "The new extrusion stays empty until the effect's \"Path Layer 1\" names a "
                      "text or mask layer. Choose one under \"Custom Layers\" in the effect's "
                      "controls, or in a project file set \"1802 Path Layer 1\" among the "
                      "effect's \"params\" to the layer's name; then open Scene Setup again.")
            .DoModal();
    }
}

void ModelOptionsUI::AddParametricModel(ParametricKind kind) {
    AddModel({.path = GetParametricShapeName(kind) + " Model.parametric",
              .sourceType = SourceType::Parametric});
}

void ModelOptionsUI::RemoveItems(const SelectionSet& selection) {
    SceneCommands(*this).RemoveItems(selection);
}

void ModelOptionsUI::WithdrawModel(SceneModel& item, uint64_t addedAtStep) {
    // The adding step can be taken back only while it is the latest one. If the model came at
    // count 4 and another edit has made it 5, the model is removed as an ordinary edit. At 4 the
    // step itself is withdrawn and leaves no trace in the history.
    if (undo_.GetPushCount() != addedAtStep || !IsInScene(scene_, &item)) {
        return RemoveItems(SelectionSet::InitWithItem(&item));
    }
    if (const std::optional<UndoEntry> before = undo_.Withdraw()) {
        ShowUndoEntry(*before);
        UpdateUndoButtons();
        Redraw();
        CaptureUndoState();
    }
}

void ModelOptionsUI::RemoveMaterial(const SceneMaterial* material) {
    SceneCommands(*this).RemoveMaterial(material);
}

void ModelOptionsUI::RemoveUnusedMaterials() {
    SceneCommands(*this).RemoveUnusedMaterials();
}

void ModelOptionsUI::SetDroppedMaterial(std::shared_ptr<SceneMaterial> material) {
    picks_.SetDroppedMaterial(std::move(material));
}

void ModelOptionsUI::CheckTextureSize(KXObject& owner, const std::string& path) {
    TextureSizeCheck(*this, owner).CheckTextureSize(path);
}

void ModelOptionsUI::CheckMaterialTextureSizes(KXObject& owner, const SceneMaterial& material) {
    TextureSizeCheck(*this, owner).CheckMaterialTextureSizes(material);
}

RenderQueue& ModelOptionsUI::GetRenderThread() {
    return *worker_;
}

bool ModelOptionsUI::IsWorkerIdle() const {
    return worker_->IsIdle();
}

void ModelOptionsUI::AddHelpTip(KXObject& panel, const KXRect& area, std::string title,
                                std::string text) {
    helpTips_.Add({&panel, area, std::move(title), std::move(text)});
}

std::string ModelOptionsUI::MakeLibraryRelative(const std::string& path) const {
    // The path must be longer than the root, so the root itself is returned whole and never as an
    // empty string. With the root "C:/lib/", "C:/lib/cars/a.obj" becomes "cars/a.obj". The
    // comparison is exact, so a path in another case or with other separators is returned
    // unchanged.
    const bool isInside = path.size() > libraryRoot_.size() && path.starts_with(libraryRoot_);
    return isInside ? path.substr(libraryRoot_.size()) : path;
}

void ModelOptionsUI::ApplyTransformShortcuts() {
    shortcuts_.ApplyTransformShortcuts(preferences_.transformShortcuts);
}

// Events

void ModelOptionsUI::OnUserMessage(int) {
    // The worker's listener only posts a message. The finished jobs are delivered here, in the
    // window's own message handling, where their callbacks may touch the panes.
    worker_->DeliverFinishedJobs();
}

void ModelOptionsUI::OnPaint(KXPaintContext& context) {
    PaintTopBar(context, GetSize(), renderer_.GetRenderer().GetDevice().renderer,
                worker_->GetGraphicsMemory());
}

void ModelOptionsUI::OnTimer(int id) {
    switch (id) {
        case kGeometryTimer: return workspace_->SampleGeometry();
        // Keeps the graphics memory figure in the top bar up to date, since OnPaint is where it is
        // read.
        case kTopBarTimer: return Redraw();
        case kTipTimer: return helpTips_.Tick();
        case kRelinkTimer: return CheckMissingFiles(*this);
    }
}

void ModelOptionsUI::OnSize() {
    // A window manager keeps the window at its least size. Where none does, the content keeps
    // that size and is cut at the window's edges, rather than piling up.
    const KXPoint size = GetSize(), least = GetMinSize();
    if (size.x >= least.x && size.y >= least.y) return;
    if (const KXLayout* layout = GetLayout()) {
        // Each direction is handled by itself: a window of 800 by 700 with a least size of 900 by
        // 600 is laid out as 900 by 700.
        layout->Apply({std::max(size.x, least.x), std::max(size.y, least.y)});
    }
}

void ModelOptionsUI::OnMenu(int menuIndex, const KXRect& title) {
    // The menu opens at the lower left corner of its title.
    RunMenu(*this, *workspace_, menuIndex, {title.x, title.y + title.height});
}

void ModelOptionsUI::OnGlobalInput(KXInputEvent& event) {
    // The tips hear of the input first, whether or not it is then consumed, so that a key which
    // runs a shortcut closes an open tip too.
    helpTips_.OnInput(event.code);
    if (event.code == KXInput::KeyDown) {
        if (RunShortcut(event.value)) event.proceed = false;
    } else if (event.code == KXInput::Wheel) {
        // The wheel goes to the pane under the pointer and not to the focused control. It is
        // consumed even where there is no pane.
        event.proceed = false;
        if (DockedPane* pane = workspace_->FindPaneAtCursor()) pane->OnWheel(event.value);
    } else if (event.code == KXInput::RightUp) {
        const bool isOverControls = workspace_->FindPaneAtCursor() == &GetPropertyEditor();
        // The event goes on to the control when the property editor has no menu to show.
        if (isOverControls && GetPropertyEditor().ShowControlMenu()) event.proceed = false;
    } else if (event.code == KXInput::LeftDown) {
        picks_.CancelItemMenu();
    }
}

bool ModelOptionsUI::RunShortcut(int key) {
    // The modifiers are part of the lookup, so the same key with and without Shift can stand for
    // different actions.
    const std::optional<ShortcutAction> action = shortcuts_.Find(
        {key, IsKeyDown(key::kControl), IsKeyDown(key::kShift), IsKeyDown(key::kAlt)});
    // A key of the table is the window's even when the focus keeps its action from running: a
    // text field has had it already, before the hooks.
    if (action) RunShortcutAction(*this, *action);
    return action.has_value();
}

}  // namespace voxtrel
