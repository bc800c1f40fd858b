#pragma once

#include <functional>
#include <memory>

#include "editor/context/EditorContext.h"
#include "editor/context/RenderQueue.h"
#include "editor/library/catalog/MaterialThumbnailCache.h"

namespace voxtrel {

/// The picture of one material: from its preset file, from the UI cache, or from the worker.
class MaterialThumbnail final : private ModelRenderCallback {
public:
    /// `onRendered` is called after each render has arrived.
    MaterialThumbnail(EditorContext& editor, MaterialThumbnailCache& cache,
                      std::shared_ptr<SceneMaterial> material, std::function<void()> onRendered);
    ~MaterialThumbnail() { Cancel(); }

    SceneMaterial& GetMaterial() const { return *material_; }
    /// Empty until there is one.
    const Bitmap& GetPicture() const { return picture_; }

    /// False when it has to be rendered.
    bool Load();
    /// Whether a texture file that the picture was made of has come, gone or changed since.
    bool IsStale() const { return !AreUnchanged(shownFiles_); }
    /// Of the material as it is now.
    void RequestRender();
    void Cancel();

private:
    MaterialKey ComputeKey() const;
    void OnRenderFinished(UIModel* model, Bitmap pixels, intptr_t target) override;

    EditorContext& editor_;
    MaterialThumbnailCache& cache_;
    std::shared_ptr<SceneMaterial> material_;
    std::function<void()> onRendered_;
    std::shared_ptr<UIModel> ball_;

    Bitmap picture_;
    std::string shownDigest_;
    FileStamps shownFiles_;

    // Of the last request. The material may be edited on while the worker renders it.
    intptr_t requestNumber_ = 0;
    MaterialKey requestedKey_;
};

/// The default model, wearing the material.
std::shared_ptr<UIModel> MakeMaterialBall(RenderQueue& queue,
                                          std::shared_ptr<SceneMaterial> material);

}  // namespace voxtrel
