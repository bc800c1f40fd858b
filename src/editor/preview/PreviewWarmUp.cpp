/*
 * Queues up to four unseen frames, one or two boxes each in two shadings, and discards the
 * results. Each frame has a model of its own, held in models_ until its answer comes. The boxes
 * stay for the object's lifetime and so also mark that the work was queued.
 */
#include "editor/preview/PreviewWarmUp.h"

#include <algorithm>

#include "editor/context/UIModel.h"
#include "foundation/scene/Scene.h"

namespace voxtrel {
namespace {

std::shared_ptr<SceneModel> MakeBox() {
    auto box = std::make_shared<SceneModel>(SourceType::Parametric);
    box->parametric.kind = ParametricKind::Box;
    return box;
}

/// An imported model mostly has a picture on its colour, which draws with shaders of its own.
std::shared_ptr<SceneModel> MakePaintedBox(const std::string& picture) {
    std::shared_ptr<SceneModel> box = MakeBox();
    auto material = std::make_shared<SceneMaterial>();
    TextureChannel& colour = material->Channel(ChannelId::Diffuse);
    colour.path = picture;
    colour.enabled = true;
    box->materialSlots.push_back({.material = std::move(material)});
    return box;
}

}  // namespace

PreviewWarmUp::PreviewWarmUp(RenderQueue& queue) : queue_(queue) {}

PreviewWarmUp::~PreviewWarmUp() {
    // The queued jobs hold this object as their callback.
    queue_.CancelJobs(*this);
}

void PreviewWarmUp::Queue(const PreviewSettings& settings, Int2 size) {
    // Later calls stop here, as boxes_ is not emptied again. A display without area returns before
    // anything is stored, so a later call can still do the work.
    if (!boxes_.empty() || size.x < 1 || size.y < 1) return;
    boxes_.push_back(MakeBox());
    // The environment's picture stands in for the model's own.
    if (!settings.environment.path.empty()) {
        boxes_.push_back(MakePaintedBox(settings.environment.path));
    }
    for (const auto& box : boxes_) {
        for (const PolygonMode shading : {PolygonMode::Normal, PolygonMode::Wireframe}) {
            // The selection is made from a bare pointer; boxes_ keeps the box alive behind it.
            auto model = std::make_shared<UIModel>(queue_, SelectionSet::InitWithItem(box.get()));
            PreviewSettings frame = settings;
            frame.shading = shading;
            frame.present = true;
            // The copied settings may carry a pick or drop still pending for the preview, which
            // these frames must not answer.
            frame.pickRequest = frame.materialDrop = false;
            queue_.QueueRender({.model = model,
                                .callback = this,
                                .size = size,
                                .frameModel = true,
                                .settings = std::move(frame)});
            models_.push_back(std::move(model));
        }
    }
}

void PreviewWarmUp::OnRenderFinished(UIModel* model, platform::Bitmap, intptr_t) {
    // Its built models go back to the cache with it.
    std::erase_if(models_, [model](const auto& held) { return held.get() == model; });
}

}  // namespace voxtrel
