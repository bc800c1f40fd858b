#pragma once

#include <memory>

#include "editor/context/EditorContext.h"
#include "editor/context/panes/SceneTreePane.h"
#include "editor/scenetree/LibraryDrops.h"
#include "editor/scenetree/RowColumn.h"
#include "editor/scenetree/RowDrag.h"
#include "ui/kx/panes/KXMenuBar.h"

namespace voxtrel {

/// What the rows' menus have copied. There is one for the process, so a copy made in one Scene
/// Setup can be pasted after OK, or into the scene of another layer.
struct TreeClipboard {
    std::shared_ptr<const SceneModel> bevel;  ///< With materials of its own.
    std::weak_ptr<SceneMaterial> material;    ///< Of use only while the scene lists it.
};

/// The "Scene" pane: a frame with menus and buttons around the column of rows. Its parent is a
/// `KXUIPanel`.
class SceneWindow final : public KXPanel, public SceneTreePane, private KXMenuBarDelegate {
public:
    SceneWindow(KXObject* parent, EditorContext& editor);

    // For the rows and the menus.
    EditorContext& GetEditor() const { return editor_; }
    RowColumn& GetRows() const { return *rows_; }
    RowDrag& GetDrag() { return drag_; }
    static TreeClipboard& GetClipboard();
    /// The least height at which a row still shows between the menus and the footer.
    static int GetLeastHeight();

    KXPanel& GetPanel() override { return *this; }
    void OnWheel(int delta) override;

    void SetSelection(const SelectionSet& selection) override { rows_->SetSelection(selection); }
    void RebuildRows(bool recreateAll = false) override { rows_->RebuildRows(recreateAll); }
    void ScrollSelectionIntoView() override { rows_->ScrollSelectionIntoView(); }
    void ClearSelectedRows() override { rows_->SelectOnlyRow(nullptr); }

    SceneViewMode GetViewMode() const override { return viewMode_; }
    void SetViewMode(SceneViewMode mode) override;
    bool GetAddToGroup() const override;
    void SetAddToGroup(bool add) override;
    int GetListOffset() const override { return rows_->GetContent().GetScrollOffset(); }
    void SetListOffset(int offset) override;

    void RemoveSelected() override { editor_.RemoveItems(editor_.GetSelection()); }
    void MoveSelection(bool up, bool modelRowsOnly) override;
    void ToggleSelectedEnabled() override;
    void ToggleExpandSelected() override;
    void ToggleExpandAll() override;

    void TrackLibraryDrag(LibraryDrag kind) override { drops_.TrackLibraryDrag(kind); }
    void DropMaterial(SceneMaterial* material) override;
    void DropModelFile(const std::string& path, const std::string& packPath) override;
    void DropBevelPreset(const std::string& path) override { drops_.DropBevelPreset(path); }
    void AssignMaterial(const SelectionSet& targets, int slot, SceneMaterial* material,
                        bool allSlots) override;
    void ApplyBevelPresetFile(const SelectionSet& targets, const std::string& path) override;

private:
    void OnPaint(KXPaintContext& context) override;
    void OnSize() override;
    void OnMouse(KXMouse code) override;
    void OnTimer(int /*id*/) override { drag_.Tick(); }
    void OnMenu(int menuIndex, const KXRect& title) override;

    KXButton* AddFooterButton(const char* artwork, int bottomMargin, int rightMargin);
    KXButton* AddViewButton(const char* artwork, int rightMargin, SceneViewMode mode);
    void AddHelpTips();
    void FitFooter();
    void OnBackgroundClick(KXMouse code);
    KXRect GetBadgeArea() const;
    void PaintHeader(KXPaintContext& context) const;
    void PaintFooter(KXPaintContext& context) const;

    EditorContext& editor_;
    SceneViewMode viewMode_ = SceneViewMode::Materials;
    RowColumn* const rows_;
    KXButton* const optionsButton_;
    KXButton* const folderButton_;
    KXButton* const addToGroupButton_;
    KXButton* const materialViewButton_;
    KXButton* const meshViewButton_;
    /// Whether the footer has room for these beside the rest.
    bool showsViewLabel_ = true;
    bool showsBadge_ = true;
    RowDrag drag_;
    LibraryDrops drops_;
};

}  // namespace voxtrel
