/*
 * Finds a material's picture or has it rendered, and tracks by digest which state of the material
 * has been dealt with. Load tries the embedded thumbnail, then the cache; if both fail,
 * RequestRender queues a job whose result comes back through OnRenderFinished. Requests are
 * numbered, so that a late answer to an older one is not stored under the newer key.
 */
#include "editor/library/materials/MaterialThumbnail.h"

#include "editor/context/UIModel.h"
#include "editor/library/common/ThumbnailSettings.h"
#include "render/scene/VoxtrelRenderer.h"

namespace voxtrel {

std::shared_ptr<UIModel> MakeMaterialBall(RenderQueue& queue,
                                          std::shared_ptr<SceneMaterial> material) {
    const auto ball = std::make_shared<SceneModel>(SourceType::DefaultModel);
    ball->materialSlots.push_back({.material = std::move(material)});
    return std::make_shared<UIModel>(queue, SelectionSet::InitWithItem(ball.get()));
}

MaterialThumbnail::MaterialThumbnail(EditorContext& editor, MaterialThumbnailCache& cache,
                                     std::shared_ptr<SceneMaterial> material,
                                     std::function<void()> onRendered)
    : editor_(editor),
      cache_(cache),
      material_(std::move(material)),
      onRendered_(std::move(onRendered)),
      ball_(MakeMaterialBall(editor.GetRenderThread(), material_)) {}

bool MaterialThumbnail::Load() {
    const MaterialKey key = ComputeKey();
    // Recorded even when no picture is found, so IsStale stays false until the material changes.
    // The caller has to act on the false that Load returns.
    shownDigest_ = key.digest;
    if (Bitmap embedded = GetEmbeddedThumbnail(*material_); !embedded.IsEmpty()) {
        picture_ = CompositeThumbnail(std::move(embedded));
        // For the copies that join a scene, which have no picture of their own.
        cache_.StoreThumbnail(key, picture_);
    } else {
        picture_ = cache_.LookupThumbnail(key);
    }
    return !picture_.IsEmpty();
}

void MaterialThumbnail::RequestRender() {
    requestedKey_ = ComputeKey();
    editor_.GetRenderThread().QueueRender(
        {.model = ball_,
         .callback = this,
         .target = ++requestNumber_,
         .size = kMaterialThumbnailSize,
         .settings = GetMaterialThumbnailSettings(editor_.GetScene())});
}

bool MaterialThumbnail::IsStale() const {
    const std::string digest = ComputeKey().digest;
    // With A shown and B requested, B is not stale while its render is awaited. A further edit to
    // C is, since it matches neither digest.
    const bool awaited = requestNumber_ != answeredRequest_ && digest == requestedKey_.digest;
    return digest != shownDigest_ && !awaited;
}

MaterialKey MaterialThumbnail::ComputeKey() const {
    return ComputeMaterialKey(*material_, &editor_.GetRenderer().GetLibrary());
}

void MaterialThumbnail::Cancel() {
    editor_.GetRenderThread().CancelJobs(*this);
}

void MaterialThumbnail::OnRenderFinished(UIModel*, Bitmap pixels, intptr_t target) {
    // If request 2 is out when the answer to 1 arrives, that picture is shown for the time being,
    // but the cache and shownDigest_ wait for 2.
    const bool isLatest = target == requestNumber_;
    if (isLatest) answeredRequest_ = target;
    if (pixels.IsEmpty()) {
        // A render that failed is not asked for again until the material changes.
        if (isLatest) shownDigest_ = requestedKey_.digest;
        return;
    }
    picture_ = CompositeThumbnail(std::move(pixels));
    if (isLatest) {
        // The cache is also given the digest shown until now, so shownDigest_ must change after
        // this call.
        cache_.StoreThumbnail(requestedKey_, picture_, shownDigest_);
        shownDigest_ = requestedKey_.digest;
    }
    onRendered_();
}

}  // namespace voxtrel
