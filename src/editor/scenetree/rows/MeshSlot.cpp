/*
 * Draws a mesh row and turns clicks into changes of the mesh selection. A press on the arrow flips
 * the mesh's expanded flag and rebuilds the rows; a left press also selects, and with Shift may
 * add or remove the mesh. The row marks, the property pane and the editor's selection are then
 * updated together. The mesh is found through the key each time, and painting and mouse handling
 * stop early when there is none.
 */
#include "editor/scenetree/rows/MeshSlot.h"

#include "editor/context/panes/PropertyPane.h"
#include "editor/scenetree/SceneWindow.h"
#include "editor/scenetree/menus/RowMenus.h"

namespace voxtrel {
namespace {

constexpr int kMeshIcon = 2;
constexpr int kIconLeft = 6, kIconTop = 2, kNameLeft = 42;

}  // namespace

RowImage MeshSlot::GetDragImage() const {
    return GetTypeIcon(kMeshIcon);
}

void MeshSlot::Rename() {
    if (SceneMesh* mesh = key_.FindMesh()) editor_.GetPropertyEditor().RenameMesh(mesh);
}

void MeshSlot::OnPaint(KXPaintContext& context) {
    PaintBackground(context, Look::Mesh);
    PaintDropHighlight(context);
    const SceneMesh* mesh = key_.FindMesh();
    if (!mesh) return;

    PaintArrow(context, mesh->expanded);
    GetDragImage().Draw(context, {key_.GetIndent() + kIconLeft, kIconTop});
    // An unnamed mesh is shown by its model's name and its own index: mesh 2 of "Car" reads
    // "Car_2".
    const std::string name =
        mesh->name.empty() ? key_.model->name + "_" + std::to_string(key_.mesh) : mesh->name;
    PaintName(context, name, kNameLeft, kNameClipMargin, GetPartColor());
}

void MeshSlot::OnMouse(KXMouse code) {
    SceneSlot::OnMouse(code);
    SceneMesh* mesh = key_.FindMesh();
    if (!mesh) return;

    if (IsLeftPress(code) && IsCursorOnArrow()) {
        mesh->expanded = !mesh->expanded;
        tree_.RebuildRows();
    }
    if (code == KXMouse::LeftDown) {
        SelectByClick();
    } else if (code == KXMouse::LeftDoubleClick) {
        if (!IsKeyDown(key::kControl) && IsCursorOnName(kNameClipMargin)) Rename();
    } else if (code == KXMouse::RightDown) {
        ShowMeshMenu(tree_, *this);
    }
}

void MeshSlot::SelectByClick() {
    RowColumn& rows = tree_.GetRows();
    SelectionSet selection = editor_.GetSelection();
    if (!ExtendsSelection(selection)) {
        rows.SelectOnlyRow(this);
        selection = key_.ToSelection();
    } else if (selection.IsMeshSelected(key_.model, key_.mesh)) {
        rows.DeselectRow(*this);
        selection.DeselectMesh(key_.model, key_.mesh);
    } else {
        rows.SelectRow(*this);
        selection.SelectMesh(key_.model, key_.mesh);
    }

    // The pane shows the mesh only if it is all that is selected. Otherwise, as after a Shift
    // click that adds a second mesh, the pane is given no model.
    if (selection == key_.ToSelection()) {
        editor_.GetPropertyEditor().ShowMesh(key_.FindMesh(), key_.model);
    } else {
        editor_.GetPropertyEditor().ShowModel(nullptr);
    }
    editor_.SetSelection(selection, {.force = true});
}

}  // namespace voxtrel
