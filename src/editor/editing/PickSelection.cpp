/*
 * Translates a pick into a model, mesh and material slot of the scene, and then works out the
 * selection that a click on it leaves. The selection is passed and returned by value, so the
 * caller's own changes only when it stores the result.
 */
#include "editor/editing/PickSelection.h"

namespace voxtrel {

std::optional<PickedMesh> FindPickedMesh(SceneModel* root, const PickResult& pick) {
    std::vector<SceneModel*> models;
    if (root) root->CollectSubtree(models);
    for (SceneModel* model : models) {
        for (size_t i = 0; i < model->meshes.size(); ++i) {
            const SceneMesh& mesh = *model->meshes[i];
            // Meshes are matched by serial, not by position.
            if (mesh.serial != pick.meshSerial) continue;
            // A negative part turns into a huge unsigned number, fails this test as well and gives
            // `kNone`.
            const bool hasPart = size_t(pick.part) < mesh.materialIndexes.size();
            return PickedMesh{model, int(i),
                              hasPart ? mesh.materialIndexes[pick.part] : SelectionSet::kNone};
        }
    }
    return std::nullopt;
}

SelectionSet SelectByClick(SelectionSet selection, const PickedMesh& picked, PickDepth depth,
                           bool toggle) {
    switch (depth) {
        case PickDepth::Model:
            // A plain click clears first, so the test below finds nothing selected and selects the
            // model. Slot mode is cleared even with `toggle`.
            if (!toggle || selection.IsMaterialSlotMode()) selection.Clear();
            if (selection.IsSelected(picked.model)) {
                selection.Deselect(picked.model);
            } else {
                selection.Select(picked.model);
            }
            break;
        case PickDepth::Mesh:
            if (!toggle) selection.Clear();
            if (selection.IsMeshSelected(picked.model, picked.mesh)) {
                selection.DeselectMesh(picked.model, picked.mesh);
            } else {
                selection.SelectMesh(picked.model, picked.mesh);
            }
            break;
        // `toggle` has no effect at this depth.
        case PickDepth::MaterialSlot:
            selection.SelectMaterialSlot(picked.model, picked.mesh, picked.slot);
            break;
    }
    return selection;
}

}  // namespace voxtrel
