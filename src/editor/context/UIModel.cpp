/*
 * Keeps the models loaded for one selection and passes each replaced set's references to the
 * render queue.
 */
#include "editor/context/UIModel.h"

#include <utility>

#include "editor/context/RenderQueue.h"

namespace voxtrel {

// `RetainItems` runs on the member, as the parameter is already moved from; `selection_` must stay
// declared before `retainedItems_`.
UIModel::UIModel(RenderQueue& queue, SelectionSet selection)
    : queue_(queue.weak_from_this()),
      selection_(std::move(selection)),
      retainedItems_(selection_.RetainItems()) {}

UIModel::~UIModel() {
    SetGpuModels({});
}

const GpuModel* UIModel::GetGpuModel(const SceneModel* item) const {
    const auto found = loaded_.byItem.find(item);
    return found == loaded_.byItem.end() ? nullptr : found->second;
}

void UIModel::SetGpuModels(LoadedModels loaded) {
    LoadedModels former = std::exchange(loaded_, std::move(loaded));
    // Once the queue is gone, the former pointers are simply dropped.
    if (const auto queue = queue_.lock()) queue->QueueRelease(std::move(former.references));
}

}  // namespace voxtrel
