/*
 * Paints a "Set" button and, on a click, runs a modal dialog that edits the bound model's mesh
 * flags directly. The click does nothing unless that model is the sole selection with exactly one
 * built geometry, from which the mesh names come. The flags are copied beforehand, so that a
 * cancelled dialog can be undone.
 */
#include "editor/properties/visibility/KXVisibilityControl.h"

#include "editor/context/EditorContext.h"
#include "editor/context/UIModel.h"
#include "editor/properties/textures/PathFace.h"
#include "editor/properties/visibility/VisibilityPopup.h"
#include "render/gpumodel/GpuModel.h"
#include "ui/kx/controls/ControlStyle.h"

namespace voxtrel {
namespace {

/// Null unless the model, and nothing else, is selected and has been built.
const GpuModel* FindSoleGeometry(const EditorContext& editor, const SceneModel* model) {
    const SelectionSet selection = editor.GetSelection();
    const UIModel* current = editor.GetCurrentModel();
    if (!current || selection.GetSingleItem() != model || !selection.IsSelected(model))
        return nullptr;
    const auto& built = current->GetGpuModels().selected;
    return built.size() == 1 ? built.front() : nullptr;
}

std::vector<std::string> ListMeshNames(const GpuModel& geometry, const SceneModel& model) {
    std::vector<std::string> names;
    for (const GpuMesh& mesh : geometry.meshes) {
        // An unnamed mesh takes its index, counted from 0: the third mesh of "Car" becomes
        // "Car_2".
        names.push_back(mesh.name.empty() ? model.name + '_' + std::to_string(names.size())
                                          : mesh.name);
    }
    return names;
}

}  // namespace

KXVisibilityControl::KXVisibilityControl(KXObject* parent, KXPoint position, EditorContext& editor)
    : KXPanelControl(parent, position, PathFace::kSize), editor_(editor) {}

void KXVisibilityControl::Bind(SceneModel* model) {
    model_ = model;
    Redraw();
}

void KXVisibilityControl::OnPaint(KXPaintContext& context) {
    KXPanelControl::OnPaint(context);
    PathFace{.text = "Set", .filled = model_ != nullptr}.Paint(context, 0, hover_);
}

void KXVisibilityControl::OnMouse(KXMouse code) {
    TrackHover(*this, code, hover_);
    if (code == KXMouse::LeftDown && model_) RunPopup();
}

void KXVisibilityControl::RunPopup() {
    const GpuModel* geometry = FindSoleGeometry(editor_, model_);
    if (!geometry) return;
    // The dialog holds a reference to this model's flags, so the model has to outlive it. The
    // local pointer also makes sure that the flags go back to the same model if Bind changes
    // model_ meanwhile.
    const std::shared_ptr<SceneModel> model = model_->Retain();
    const std::vector<uint8_t> before = model->meshEnabled;

    // Begin comes before the dialog is built, because its constructor may already resize the
    // flags.
    Notify(KXPhase::Begin);
    VisibilityPopup popup(&editor_.GetWindow(), ListMeshNames(*geometry, *model),
                          model->meshEnabled);
    popup.SetNotify([this](KXPhase phase) { Notify(phase); });
    const bool accepted = popup.DoModal() == KXWindow::kAccepted;
    // Put back before the notification, so that listeners to the last Change find the old flags.
    if (!accepted) model->meshEnabled = before;
    Notify(accepted ? KXPhase::End : KXPhase::Change);
    Redraw();
}

}  // namespace voxtrel
