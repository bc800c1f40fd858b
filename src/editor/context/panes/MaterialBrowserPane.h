#pragma once

#include <string>

#include "editor/context/panes/DockedPane.h"

namespace voxtrel {

class SceneMaterial;
class SceneModel;

enum class MaterialTab : int32_t { Presets, SceneMaterials };

/// The scene's materials, and the library's material, bevel and environment presets.
class MaterialBrowserPane : public BrowserPane {
public:
    /// After every change of the scene's list of materials.
    virtual void RefreshSceneMaterials() = 0;
    /// After an edit of the material.
    virtual void UpdateMaterialThumbnail(SceneMaterial* material) = 0;
    /// The default material's for null; null when the browser does not list the material. The
    /// picture is empty until it has been rendered. Ask again for each use.
    virtual const platform::Bitmap* GetMaterialThumbnail(const SceneMaterial* material) = 0;
    /// Before the worker stops.
    virtual void DeleteAllItems() = 0;

    virtual void RenameMaterial(SceneMaterial* material) = 0;
    virtual void SaveMaterialPreset(SceneMaterial* material) = 0;
    virtual void SaveBevelPreset(SceneModel* model) = 0;

    /// An empty path selects the top of the materials.
    virtual void SelectPresetFolder(const std::string& path) = 0;
    virtual MaterialTab GetTab() const = 0;
    virtual void SetTab(MaterialTab tab) = 0;
    /// 0 or less.
    virtual int GetListOffset(MaterialTab tab) const = 0;
    virtual void SetListOffset(MaterialTab tab, int offset) = 0;

protected:
    ~MaterialBrowserPane() = default;
};

}  // namespace voxtrel
