#include "editor/context/RenderJob.h"

#include <utility>
#include <vector>

namespace voxtrel {
namespace {

/// Slots that shared a material go on sharing its copy, which the renderer then uploads once.
void ReplaceMaterialsByCopies(const std::vector<SceneModel*>& models) {
    std::unordered_map<const SceneMaterial*, std::shared_ptr<SceneMaterial>> copies;
    for (SceneModel* model : models) {
        model->bevelMaterials = {};
        for (MaterialSlot& slot : model->materialSlots) {
            if (!slot.material) continue;
            std::shared_ptr<SceneMaterial>& copy = copies[slot.material.get()];
            if (!copy) copy = std::make_shared<SceneMaterial>(*slot.material);
            slot.material = copy;
        }
    }
}

}  // namespace

RenderJob::RenderJob(JobOrder order) : JobOrder(std::move(order)) {
    SceneModel* root = model ? model->GetSelection().GetRoot() : nullptr;
    if (!root) return;

    workingCopy = std::make_shared<SceneModel>(*root);
    // The root may have been dragged into a folder since it was selected.
    workingCopy->parent = nullptr;

    std::vector<SceneModel*> originals, copies;
    root->CollectSubtree(originals);
    workingCopy->CollectSubtree(copies);
    for (size_t i = 0; i < copies.size(); ++i) sources[copies[i]] = originals[i];
    ReplaceMaterialsByCopies(copies);

    selection = model->GetSelection();
    if (!MapSelectionToScene(selection, originals, copies)) selection.Clear();
}

}  // namespace voxtrel
