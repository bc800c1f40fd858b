#pragma once

#include <functional>
#include <memory>

#include "editor/context/RenderQueue.h"
#include "foundation/scene/SceneModel.h"

namespace voxtrel {

class EditorContext;

/// A picture of a texture channel with its settings applied, which the render worker draws as a
/// self-lit plane. The channel outlives it.
class TextureThumbnail : private ModelRenderCallback {
public:
    static constexpr Int2 kSize{352, 218};

    /// `onRendered` is called whenever the picture, and perhaps the resolution, has changed.
    TextureThumbnail(EditorContext& editor, const TextureChannel& channel,
                     std::function<void()> onRendered);
    ~TextureThumbnail();

    /// After every change of the channel.
    void Render();
    /// Has the file read again.
    void Reload();

    /// Empty until the first render.
    const platform::Bitmap& GetPicture() const { return picture_; }
    /// 0 x 0 when there is no texture.
    Int2 GetResolution() const { return resolution_; }
    /// From a render's request until its picture has come.
    bool IsWaiting() const { return shownRequest_ != lastRequest_; }

private:
    void OnRenderFinished(UIModel* model, platform::Bitmap pixels, intptr_t target) override;

    EditorContext& editor_;
    const TextureChannel& channel_;
    std::function<void()> onRendered_;
    std::shared_ptr<SceneMaterial> material_;
    std::shared_ptr<SceneModel> plane_;
    std::shared_ptr<UIModel> model_;
    platform::Bitmap picture_;

    /// Measuring may decode the file, so it is done only for a new path or layer.
    std::pair<std::string, int32_t> measuredSource_{"", kNoHostLayer};
    Int2 resolution_;
    bool measureAfterRender_ = false;
    intptr_t lastRequest_ = 0;
    intptr_t shownRequest_ = 0;
};

/// The scale of a unit plane that shows a texture of this size as large as the thumbnail allows.
Float3 FitPlaneToThumbnail(Int2 resolution);

}  // namespace voxtrel
