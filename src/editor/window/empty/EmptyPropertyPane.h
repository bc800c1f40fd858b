/*
 * Stands in for the property editor as a bare panel on which nothing can be edited. Requests to
 * show, rename, duplicate or align items return without touching them, and questions are answered
 * with value-initialised results.
 */
#pragma once

#include "editor/context/EditorContext.h"
#include "editor/context/panes/PropertyPane.h"
#include "ui/kx/core/KXPanel.h"

namespace voxtrel {

/// An empty place in the window.
class EmptyPropertyPane : public KXPanel, public PropertyPane {
public:
    EmptyPropertyPane(KXObject* parent, EditorContext&) : KXPanel(parent, {}, {50, 46}) {}

    // The result is a reference, so it needs an object that outlives the call; value_ serves for
    // that and is not changed by the Show methods.
    const EditedObject& GetEditedObject() const override { return value_; }
    void ShowModel(SceneModel*, bool) override {}
    void ShowMesh(SceneMesh*, SceneModel*) override {}
    void ShowMaterial(SceneModel*, SceneMaterial*, int, MaterialShowing) override {}
    void RefreshTransformControls(TransformTool, bool) override {}
    void ShowPaneMenu() override {}
    bool ShowControlMenu() override { return {}; }
    int GetListOffset() const override { return {}; }
    void SetListOffset(int) override {}
    // Returns false without opening a popup, changing the channel or calling the notify function.
    bool RunTexturePopup(SceneMaterial*, TextureChannel&, KXControl::NotifyFunction) override {
        return {};
    }
    // The duplicate shortcuts end here without a copy being made.
    void DuplicateModels(const SelectionSet&, Duplication) override {}
    void RenameModel(SceneModel*) override {}
    void RenameMesh(SceneMesh*) override {}
    void ReplaceModel(SceneModel*) override {}
    void ResetTransforms(const SelectionSet&, bool) override {}
    void ResetMeshTransforms(const SelectionSet&) override {}
    void SetAlignment(const SelectionSet&, Alignment) override {}
    void SetReflectMode(const SelectionSet&, int) override {}
    void SetAuxChannel(const SelectionSet&, int, bool, bool) override {}
    KXPanel& GetPanel() override { return *this; }
    void OnWheel(int) override {}

private:
    EditedObject value_;
};

}  // namespace voxtrel
