#pragma once

#include "editor/context/SelectionSet.h"
#include "editor/context/panes/DockedPane.h"
#include "foundation/records/RenderRequest.h"
#include "ui/kx/controls/KXControl.h"

namespace voxtrel {

/// What the property editor shows: a model, a mesh, a material, or nothing.
struct EditedObject {
    SceneModel* model = nullptr;

    SceneMesh* mesh = nullptr;
    SceneModel* meshOwner = nullptr;

    SceneMaterial* material = nullptr;
    SceneModel* bevelModel = nullptr;  ///< The model through whose slot the material is shown.
    int bevelSlot = 0;
    int materialIndex = -1;  ///< In the scene's list, if it was looked up.
};

struct MaterialShowing {
    bool force = false;   ///< Binds the page anew even if it shows this material.
    bool lookUp = false;  ///< Finds `EditedObject::materialIndex`, so that undo returns to it.
};

struct Duplication {
    bool duplicateMaterials = false;
    bool undoAlreadyOpen = false;
    bool groupIntoFolder = false;
};

/// The pages of controls for the edited object, and the commands that other panes' menus share.
class PropertyPane : public DockedPane {
public:
    virtual const EditedObject& GetEditedObject() const = 0;

    /// Null shows nothing, and lets go of every record.
    virtual void ShowModel(SceneModel* model, bool force = false) = 0;
    virtual void ShowMesh(SceneMesh* mesh, SceneModel* owner) = 0;
    /// An extrusion as `model` also gets the section of that slot's bevel.
    virtual void ShowMaterial(SceneModel* model, SceneMaterial* material, int slot,
                              MaterialShowing showing = {}) = 0;
    /// After a tool has changed the edited object.
    virtual void RefreshTransformControls(TransformTool tool, bool anchorToo) = 0;

    virtual void ShowPaneMenu() = 0;
    /// For the control under the pointer. False when it has none.
    virtual bool ShowControlMenu() = 0;
    /// Of the page that is shown: 0 or less.
    virtual int GetListOffset() const = 0;
    virtual void SetListOffset(int offset) = 0;

    /// Runs the texture channel editor, on the scene's environment when `material` is null. False
    /// when it was cancelled; the caller then puts the channel back.
    virtual bool RunTexturePopup(SceneMaterial* material, TextureChannel& channel,
                                 KXControl::NotifyFunction notify) = 0;

    // Each is one undo step.
    virtual void DuplicateModels(const SelectionSet& selection, Duplication how = {}) = 0;
    virtual void RenameModel(SceneModel* model) = 0;
    virtual void RenameMesh(SceneMesh* mesh) = 0;
    virtual void ReplaceModel(SceneModel* model) = 0;
    virtual void ResetTransforms(const SelectionSet& selection, bool recurseGroups) = 0;
    virtual void ResetMeshTransforms(const SelectionSet& selection) = 0;
    virtual void SetAlignment(const SelectionSet& selection, Alignment alignment) = 0;
    /// `mode` is a `ReflectMode` for models, and a `MeshReflectMode` for meshes.
    virtual void SetReflectMode(const SelectionSet& selection, int mode) = 0;
    virtual void SetAuxChannel(const SelectionSet& selection, int channel, bool alsoAllMeshes,
                               bool recurseGroups) = 0;

protected:
    ~PropertyPane() = default;
};

}  // namespace voxtrel
