#pragma once

#include <array>
#include <memory>

#include "editor/context/EditorContext.h"
#include "editor/context/panes/PropertyPane.h"
#include "editor/properties/pages/Pages.h"
#include "editor/properties/view/EditWindowPanel.h"
#include "ui/kx/core/KXTimer.h"

namespace voxtrel {

class EditWindowContainer;

/// The property editor. It shows one model, mesh or material as a page of controls, which write
/// straight into the record; it makes each edit an undo step, and has the preview follow. Whoever
/// deletes a mesh that it shows has it show something else first.
class EditWindow final : public KXPanel, public PropertyPane, private EditWindowPanel::Listener {
public:
    EditWindow(KXObject* parent, EditorContext& editor);

    Page GetPage() const { return page_; }
    /// Null while nothing is edited.
    EditWindowPanel* GetRowPanel() const;

    KXPanel& GetPanel() override { return *this; }
    const EditedObject& GetEditedObject() const override { return edited_; }

    void ShowModel(SceneModel* model, bool force = false) override;
    void ShowMesh(SceneMesh* mesh, SceneModel* owner) override;
    void ShowMaterial(SceneModel* model, SceneMaterial* material, int slot,
                      MaterialShowing showing = {}) override;
    void RefreshTransformControls(TransformTool tool, bool anchorToo) override;

    void OnWheel(int delta) override;
    int GetListOffset() const override;
    void SetListOffset(int offset) override;

    void ShowPaneMenu() override;
    bool ShowControlMenu() override;
    bool RunTexturePopup(SceneMaterial* material, TextureChannel& channel,
                         KXControl::NotifyFunction notify) override;

    void DuplicateModels(const SelectionSet& selection, Duplication how = {}) override;
    void RenameModel(SceneModel* model) override;
    void RenameMesh(SceneMesh* mesh) override;
    void ReplaceModel(SceneModel* model) override;
    void ResetTransforms(const SelectionSet& selection, bool recurseGroups) override;
    void ResetMeshTransforms(const SelectionSet& selection) override;
    void SetAlignment(const SelectionSet& selection, Alignment alignment) override;
    void SetReflectMode(const SelectionSet& selection, int mode) override;
    void SetAuxChannel(const SelectionSet& selection, int channel, bool alsoAllMeshes,
                       bool recurseGroups) override;

private:
    void OnPaint(KXPaintContext& context) override;
    void OnMouse(KXMouse code) override;
    void OnSize() override;
    void OnTimer(int id) override;
    void OnControlChanged(const ControlDescriptor& row, KXPhase phase) override;
    void DropPathOnChannel(SceneMaterial* material, TextureChannel* channel) override;

    void Edit(const EditedObject& edited);
    /// The one for the edited object, with its values as they are now.
    void ShowPage();
    EditWindowContainer* GetContainer() const { return containers_[size_t(page_)]; }
    void RefreshControl(std::string_view label);

    void FollowShaderType(KXPhase phase);
    void FollowAnchor(KXPhase phase);
    /// Tells whoever shows the edited object that it has changed.
    void AnnounceChange(bool rebuild, bool draft = true);

    void ChangeRows(ControlSpan rows, const std::function<void()>& change);
    void Rename();
    void ResetEditedMaterial();
    void ResetEditedModel();
    /// One undo step. False, and no step, for an empty selection.
    bool EditEntries(const SelectionSet& selection,
                     const std::function<void(const SceneEntry&)>& edit);

    EditorContext& editor_;
    EditedObject edited_;
    /// A dialog or a drag may outlast the edited records' place in the scene.
    std::shared_ptr<SceneModel> retainedModel_;
    std::shared_ptr<SceneMaterial> retainedMaterial_;
    /// Owns nothing: it tells the clipboard for how long the scene's environment is there.
    std::shared_ptr<const TextureChannel> environment_;

    KXPanel* inner_;
    /// Each is built when it is first shown. The empty page has none.
    std::array<EditWindowContainer*, kPageCount> containers_{};
    Page page_ = Page::Empty;
    int offsetForNextPage_ = 0;

    // As of the beginning, or the last step, of the edit that is going on.
    Float3 savedAnchor_;
    ShaderType savedShaderType_ = ShaderType::Standard;

    KXTimer shrinkTimer_{this, 0};
};

}  // namespace voxtrel
