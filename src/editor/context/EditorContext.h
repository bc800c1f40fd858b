#pragma once

#include <memory>
#include <optional>
#include <string>

#include "editor/context/EditorPreferences.h"
#include "editor/context/SelectionSet.h"
#include "foundation/scene/Scene.h"
#include "ui/kx/core/KXTypes.h"

namespace voxtrel {

class CacheFile;
class KXPanelManager;
class KXTabHandler;
class KXWindow;
class MaterialBrowserPane;
class ModelBrowserPane;
class PreviewPane;
class PropertyPane;
class RenderQueue;
class SceneTreePane;
class ToolBarPane;
class UIModel;
class VoxtrelRenderer;

struct SelectionChange {
    bool quiet = false;  ///< The preview is not redrawn.
    bool force = false;  ///< Loads the selection anew even if it is the current one.
};

/// A model to add to the scene.
struct NewModel {
    std::string path;  ///< Of a model file or a ".vx3" preset; as it is to be stored.
    SourceType sourceType = SourceType::ImportedFile;
    ImportOptions options;
    bool replaceSelected =
        false;  ///< It takes the place of the one selected item, if there is one.
    SceneModel* parent = nullptr;  ///< It goes into the nearest folder from this item upwards.
    bool topLevel = false;         ///< It goes into no folder.
};

/// Scene Setup as its panes and dialogs see it. They include neither the window nor one another.
///
/// A pane is constructed as `Pane(KXObject* parent, EditorContext& editor)`. Its constructor may
/// use everything but the other panes; its destructor runs after the worker has stopped, and may
/// use the help tips, the render queue and the UI cache. UI thread only.
class EditorContext {
public:
    /// The owner of dialogs. `EndModal(KXWindow::kAccepted)` saves, and `Close` cancels.
    virtual KXWindow& GetWindow() = 0;
    virtual KXPanelManager& GetPanelManager() = 0;
    virtual KXTabHandler& GetTabHandler() = 0;

    virtual PreviewPane& GetPreview() = 0;
    virtual SceneTreePane& GetSceneTree() = 0;
    virtual PropertyPane& GetPropertyEditor() = 0;
    virtual MaterialBrowserPane& GetMaterialBrowser() = 0;
    virtual ModelBrowserPane& GetModelBrowser() = 0;
    virtual ToolBarPane& GetToolBar() = 0;

    // The scene and the selection

    /// The working copy. Undo and redo replace all its records, and refresh the panes.
    virtual Scene& GetScene() = 0;
    virtual SelectionSet GetSelection() const = 0;
    /// Has the worker load the selection; the preview and the tree follow when it has.
    virtual void SetSelection(const SelectionSet& selection, SelectionChange change = {}) = 0;
    /// The snapshot of the selection; null when nothing is selected.
    virtual UIModel* GetCurrentModel() const = 0;
    /// Has the worker load every model, and brings the items in line with their files.
    virtual void LoadAllModels() = 0;

    // Undo: capture, change the scene, push. An edit that changed nothing does not push.

    virtual void CaptureUndoState() = 0;
    virtual void PushUndoState() = 0;
    virtual void UndoRedo(bool redo) = 0;

    /// What to add the model file with. For an OBJ or C4D file the artist may be asked, and may
    /// cancel: then the result is nothing.
    virtual std::optional<ImportOptions> ChooseImportOptions(const std::string& path,
                                                             bool sequence) = 0;

    // Edits. Each is one undo step, and refreshes the panes.

    /// Selects the new model.
    virtual void AddModel(const NewModel& model) = 0;
    virtual void AddExtrusionModel() = 0;
    virtual void AddParametricModel(ParametricKind kind) = 0;
    /// Removes the item of every entry, even of one that holds only meshes.
    virtual void RemoveItems(const SelectionSet& selection) = 0;
    /// Takes a model out that was added by the undo step of that count (`UndoStack::GetPushCount`)
    /// and whose file turned out unreadable: as though it had never been added, when no step has
    /// followed, else as a removal.
    virtual void WithdrawModel(SceneModel& item, uint64_t addedAtStep) = 0;
    virtual void RemoveMaterial(const SceneMaterial* material) = 0;
    virtual void RemoveUnusedMaterials() = 0;

    // What the preview's next pick is for, unless it is to select.

    virtual void RequestItemMenu() = 0;
    virtual void SetDroppedMaterial(std::shared_ptr<SceneMaterial> material) = 0;

    // Warnings about textures that will be downscaled. They honour the preference, and open over
    // `owner`.

    virtual void CheckTextureSize(KXObject& owner, const std::string& path) = 0;
    virtual void CheckMaterialTextureSizes(KXObject& owner, const SceneMaterial& material) = 0;

    // Rendering

    virtual RenderQueue& GetRenderThread() = 0;
    /// The worker holds the context: only for what needs none.
    virtual VoxtrelRenderer& GetRenderer() = 0;
    /// For thumbnails. It has its path, and its users open it.
    virtual CacheFile& GetUICache() = 0;

    // Help tips

    /// `area` is in the panel's client coordinates. A tip goes when its panel is deleted.
    virtual void AddHelpTip(KXObject& panel, const KXRect& area, std::string title,
                            std::string text) = 0;
    /// Those of the panel and of its direct children.
    virtual void RemoveHelpTips(const KXObject& panel) = 0;

    // The library and the preferences

    /// Ends in "/".
    virtual const std::string& GetLibraryRoot() const = 0;
    virtual std::string MakeLibraryRelative(const std::string& path) const = 0;
    /// Where the file dialog of an empty texture channel starts, relative to the library. Empty,
    /// and no choice of a file changes it.
    virtual const std::string& GetTextureFolder() const = 0;

    virtual EditorPreferences& GetPreferences() = 0;
    /// After a change of `EditorPreferences::transformShortcuts`.
    virtual void ApplyTransformShortcuts() = 0;
    /// Stores the preferences and the layout now, as closing the window does.
    virtual void SaveUIPrefs() = 0;

protected:
    ~EditorContext() = default;
};

}  // namespace voxtrel
