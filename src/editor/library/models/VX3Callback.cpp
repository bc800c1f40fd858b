/*
 * Saves a model preset from a private copy of the scene, so edits made while the thumbnail renders
 * do not reach the file. Save writes the preset without a picture and queues the render;
 * OnRenderFinished writes it again with the picture and then reports completion.
 */
#include "editor/library/models/VX3Callback.h"

#include <algorithm>
#include <utility>

#include "editor/context/UIModel.h"
#include "editor/library/catalog/FileThumbnails.h"
#include "editor/library/common/ThumbnailSettings.h"
#include "foundation/presets/ModelPreset.h"

namespace voxtrel {

VX3Callback::VX3Callback(EditorContext& editor, const SceneModel& model, std::string path)
    : editor_(editor), path_(std::move(path)) {
    snapshot_.AssignCopy(editor.GetScene());
    const std::vector<SceneModel*> models = editor.GetScene().CollectModels();
    // The model's position in the live scene finds its twin in the copy: the third model has index
    // 2 in both lists. A model that is not in the scene gives an index equal to the size, and at()
    // throws.
    model_ = snapshot_.CollectModels().at(std::ranges::find(models, &model) - models.begin());
    alone_ = std::make_shared<SceneModel>(*model_);
    alone_->parent = nullptr;
}

VX3Callback::~VX3Callback() {
    editor_.GetRenderThread().CancelJobs(*this);
}

bool VX3Callback::Save(std::function<void()> onComplete) {
    if (!Write({})) return false;
    onComplete_ = std::move(onComplete);

    RenderQueue& queue = editor_.GetRenderThread();
    queue.QueueRender(
        {.model = std::make_shared<UIModel>(queue, SelectionSet::InitWithItem(alone_.get())),
         .callback = this,
         .size = kModelThumbnailSize,
         .preview = true,
         .frameModel = true,
         .settings = GetModelPresetSettings(editor_)});
    return true;
}

bool VX3Callback::Write(const Bitmap& thumbnail) const {
    return SaveModelPreset(path_, *model_, snapshot_, thumbnail, ThumbnailPlace::Last);
}

void VX3Callback::OnRenderFinished(UIModel*, Bitmap pixels, intptr_t) {
    // Should this fail, the preset only lacks its picture.
    if (!pixels.IsEmpty()) Write(pixels);
    // The callback is moved into a temporary first, since it may destroy this object and its
    // onComplete_ with it.
    std::exchange(onComplete_, nullptr)();
}

}  // namespace voxtrel
