/*
 * Stands in for the material browser as a bare panel, so code that holds a MaterialBrowserPane can
 * call it like any other. Commands and setters drop their arguments and getters return
 * value-initialised results, so nothing that is set can be read back. The object is pane and panel
 * in one, which is why it hands out itself as its panel.
 */
#pragma once

#include "editor/context/EditorContext.h"
#include "editor/context/panes/MaterialBrowserPane.h"
#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

/// An empty place in the window.
class EmptyMaterialBrowserPane : public KXPanel, public MaterialBrowserPane {
public:
    EmptyMaterialBrowserPane(KXObject* parent, EditorContext&) : KXPanel(parent, {}, {50, 46}) {}

    void RefreshSceneMaterials() override {}
    void UpdateMaterialThumbnail(SceneMaterial*) override {}
    // The braces make a null pointer here, so callers must be ready for a material without a
    // thumbnail.
    const platform::Bitmap* GetMaterialThumbnail(const SceneMaterial*) override { return {}; }
    void DeleteAllItems() override {}
    void RenameMaterial(SceneMaterial*) override {}
    void SaveMaterialPreset(SceneMaterial*) override {}
    void SaveBevelPreset(SceneModel*) override {}
    void SelectPresetFolder(const std::string&) override {}
    MaterialTab GetTab() const override { return {}; }
    void SetTab(MaterialTab) override {}
    int GetListOffset(MaterialTab) const override { return {}; }
    void SetListOffset(MaterialTab, int) override {}
    void LoadLibrary() override {}
    void LayoutItems() override {}
    std::string GetCurrentPath() const override { return {}; }
    BrowserSplit GetSplit() const override { return {}; }
    void SetSplit(const BrowserSplit&) override {}
    KXPanel& GetPanel() override { return *this; }
    void OnWheel(int) override {}
};

}  // namespace voxtrel
