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
    /// Whether the material as it is now, with its texture files, differs from the one that the
    /// picture shows and from the one whose render is awaited: a relink changes the paths, and a
    /// file may come, go or change.
    bool IsStale() const;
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

    // Of the last request. The material may be edited on while the worker renders it.
    intptr_t requestNumber_ = 0;
    intptr_t answeredRequest_ = 0;  ///< The last request whose render has come.
    MaterialKey requestedKey_;
};

/// The default model, wearing the material.
std::shared_ptr<UIModel> MakeMaterialBall(RenderQueue& queue,
                                          std::shared_ptr<SceneMaterial> material);

}  // namespace voxtrel
