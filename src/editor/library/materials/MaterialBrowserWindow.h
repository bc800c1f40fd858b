#pragma once

#include <functional>

#include "editor/context/EditorContext.h"
#include "editor/context/panes/MaterialBrowserPane.h"
#include "editor/library/materials/MaterialThumbnail.h"
#include "ui/kx/core/KXTimer.h"

namespace voxtrel {

class FolderBrowser;
class MaterialObject;
class MaterialTabBar;
class ScrollArea;
class SplitPanel;
enum class SavedPreset;

/// The pane with the tabs "Presets", a browser of the library's materials, bevels and
/// environments, and "Scene Materials". Its parent is the pane's frame, whose header it covers.
class MaterialBrowserWindow : public KXPanel, public MaterialBrowserPane {
public:
    MaterialBrowserWindow(KXObject* parent, EditorContext& editor);

    KXPanel& GetPanel() override { return *this; }
    void OnWheel(int delta) override;

    void LoadLibrary() override;
    void LayoutItems() override;
    std::string GetCurrentPath() const override;
    BrowserSplit GetSplit() const override;
    void SetSplit(const BrowserSplit& split) override;

    void RefreshSceneMaterials() override;
    void UpdateMaterialThumbnail(SceneMaterial* material) override;
    const Bitmap* GetMaterialThumbnail(const SceneMaterial* material) override;
    void DeleteAllItems() override;

    void RenameMaterial(SceneMaterial* material) override;
    void SaveMaterialPreset(SceneMaterial* material) override;
    void SaveBevelPreset(SceneModel* model) override;

    void SelectPresetFolder(const std::string& path) override;
    MaterialTab GetTab() const override;
    void SetTab(MaterialTab tab) override;
    int GetListOffset(MaterialTab tab) const override;
    void SetListOffset(MaterialTab tab, int offset) override;

protected:
    void OnSize() override;
    void OnTimer(int id) override;

private:
    using PresetWriter = std::function<bool(const std::string& path)>;

    void BuildPresetsPage();
    ScrollArea& GetGrid(MaterialTab tab) const;
    MaterialObject* FindSceneItem(const SceneMaterial* material) const;

    /// Lists the selected folder anew.
    void RefreshPresets();
    void OnPresetDeleted();
    void SavePreset(SavedPreset kind, const std::string& name, const PresetWriter& write);
    void ShowPaneMenu();
    /// Renders again each scene material whose texture files came, went or changed.
    void RefreshStaleThumbnails();

    EditorContext& editor_;
    MaterialThumbnailCache thumbnailCache_;
    MaterialThumbnail defaultThumbnail_;

    MaterialTabBar* tabBar_;
    SplitPanel* presetsPage_;
    FolderBrowser* folderTree_;
    ScrollArea* presetGrid_;
    ScrollArea* sceneGrid_;
    /// The folder that the presets' grid lists.
    std::string listedPath_;
    KXTimer fileCheckTimer_{this, 0};
};

}  // namespace voxtrel
