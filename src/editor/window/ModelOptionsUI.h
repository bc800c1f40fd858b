#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/context/EditorContext.h"
#include "editor/context/RenderQueue.h"
#include "editor/editing/ShortcutTable.h"
#include "editor/editing/UndoStack.h"
#include "editor/window/HelpTips.h"
#include "editor/window/PickHandler.h"
#include "editor/window/Workspace.h"
#include "foundation/files/CacheFile.h"
#include "foundation/records/EditorMemory.h"
#include "platform/window/IdleReport.h"
#include "ui/kx/controls/KXControl.h"
#include "ui/kx/core/KXTimer.h"
#include "ui/kx/core/KXWindow.h"
#include "ui/kx/panes/KXMenuBar.h"

namespace voxtrel {

class ModelRenderThread;

/// The "Scene Setup" window, which edits a copy of one instance's scene. Its opener holds the
/// render lock, and has no context current from `Prepare` until the window is deleted:
///
///     ModelOptionsUI editor(owner, libraryRoot, renderer, checkMissingFiles);
///     editor.LoadScene(scene);
///     editor.Prepare(&memory);
///     if (editor.DoModal() == KXWindow::kAccepted) {
///         memory = editor.GetMemory();
///         scene.AssignCopy(editor.GetScene());
///     }
class ModelOptionsUI final : public KXWindow,
                             public EditorContext,
                             private KXMenuBarDelegate,
                             private ModelRenderCallback {
public:
    /// `owner` may be null. The renderer has been initialised.
    ModelOptionsUI(KXObject* owner, const std::string& libraryRoot, VoxtrelRenderer& renderer,
                   bool checkMissingFiles);
    ~ModelOptionsUI() override;

    void LoadScene(const Scene& scene);
    /// Restores the last opening and the preference file, unless `memory` is null; fills the
    /// browsers; starts the worker; and takes the first undo snapshot.
    void Prepare(const EditorMemory* memory);
    /// What the next opening is to restore. After the window has closed.
    EditorMemory GetMemory();

    /// Whether every render that was asked for has been delivered.
    bool IsWorkerIdle() const;
    const UndoStack& GetUndoStack() const { return undo_; }
    /// Binds a key to an action, in place of the action's other keys.
    void SetShortcut(const ShortcutEntry& entry) { shortcuts_.SetShortcut(entry); }

    KXWindow& GetWindow() override { return *this; }
    KXPanelManager& GetPanelManager() override { return workspace_->GetManager(); }
    KXTabHandler& GetTabHandler() override { return tabHandler_; }

    PreviewPane& GetPreview() override { return *workspace_->preview; }
    SceneTreePane& GetSceneTree() override { return *workspace_->sceneTree; }
    PropertyPane& GetPropertyEditor() override { return *workspace_->propertyEditor; }
    MaterialBrowserPane& GetMaterialBrowser() override { return *workspace_->materialBrowser; }
    ModelBrowserPane& GetModelBrowser() override { return *workspace_->modelBrowser; }
    ToolBarPane& GetToolBar() override { return *workspace_->toolBar; }

    Scene& GetScene() override { return scene_; }
    SelectionSet GetSelection() const override;
    void SetSelection(const SelectionSet& selection, SelectionChange change = {}) override;
    UIModel* GetCurrentModel() const override { return currentModel_.get(); }
    void LoadAllModels() override;

    void CaptureUndoState() override;
    void PushUndoState() override;
    void UndoRedo(bool redo) override;

    std::optional<ImportOptions> ChooseImportOptions(const std::string& path,
                                                     bool sequence) override;

    void AddModel(const NewModel& model) override;
    void AddExtrusionModel() override;
    void AddParametricModel(ParametricKind kind) override;
    void RemoveItems(const SelectionSet& selection) override;
    void WithdrawModel(SceneModel& item, uint64_t addedAtStep) override;
    void RemoveMaterial(const SceneMaterial* material) override;
    void RemoveUnusedMaterials() override;

    void RequestItemMenu() override { picks_.RequestItemMenu(); }
    void SetDroppedMaterial(std::shared_ptr<SceneMaterial> material) override;

    void CheckTextureSize(KXObject& owner, const std::string& path) override;
    void CheckMaterialTextureSizes(KXObject& owner, const SceneMaterial& material) override;

    RenderQueue& GetRenderThread() override;
    VoxtrelRenderer& GetRenderer() override { return renderer_; }
    CacheFile& GetUICache() override { return uiCache_; }

    void AddHelpTip(KXObject& panel, const KXRect& area, std::string title,
                    std::string text) override;
    void RemoveHelpTips(const KXObject& panel) override { helpTips_.Remove(panel); }

    const std::string& GetLibraryRoot() const override { return libraryRoot_; }
    std::string MakeLibraryRelative(const std::string& path) const override;
    const std::string& GetTextureFolder() const override { return textureFolder_; }

    EditorPreferences& GetPreferences() override { return preferences_; }
    void ApplyTransformShortcuts() override;
    void SaveUIPrefs() override { workspace_->SaveUIPrefs(); }

private:
    enum TimerId { kGeometryTimer = 1001, kTopBarTimer, kTipTimer = 2000, kRelinkTimer = 3000 };

    void OnUserMessage(int value) override;
    void OnDestroy() override;
    void OnPaint(KXPaintContext& context) override;
    void OnTimer(int id) override;
    void OnSize() override;
    void OnGlobalInput(KXInputEvent& event) override;
    bool CanClose() override;
    void OnMenu(int menuIndex, const KXRect& title) override;
    void OnRenderFinished(UIModel* model, platform::Bitmap pixels, intptr_t target) override;

    void RestoreViews(const EditorMemory& memory);
    void RestoreBrowsers(const EditorMemory& memory);
    void QueueLoad(std::shared_ptr<UIModel> model);
    void ShowUndoEntry(const UndoEntry& entry);
    void UpdateUndoButtons();
    /// Whether the key is one of the table.
    bool RunShortcut(int key);

    VoxtrelRenderer& renderer_;
    std::string libraryRoot_;
    const std::string textureFolder_;
    EditorPreferences preferences_;
    ShortcutTable shortcuts_;
    KXTabHandler tabHandler_;
    CacheFile uiCache_;
    HelpTips helpTips_{*this, preferences_};
    PickHandler picks_{*this};
    std::shared_ptr<ModelRenderThread> worker_;

    Scene scene_;
    UndoStack undo_;
    std::shared_ptr<UIModel> currentModel_;
    /// They keep their built models in the cache until the next selection has found them there.
    std::vector<std::shared_ptr<UIModel>> replacedModels_;

    std::unique_ptr<Workspace> workspace_;
    Workspace::ScrollPositions scrollPositions_{};  ///< As the window closed.

    KXTimer geometryTimer_{this, kGeometryTimer};
    KXTimer topBarTimer_{this, kTopBarTimer};
    KXTimer tipTimer_{this, kTipTimer};
    KXTimer relinkTimer_{this, kRelinkTimer};
    /// Renders and loads, and the question about missing files that is about to come.
    platform::BusySign busy_{[this] { return !IsWorkerIdle() || relinkTimer_.IsRunning(); }};
};

}  // namespace voxtrel
