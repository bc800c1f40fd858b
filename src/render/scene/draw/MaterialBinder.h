#pragma once

#include <memory>

#include "render/gl/GLHandle.h"
#include "render/materials/RenderManager.h"
#include "render/scene/draw/DrawList.h"
#include "render/scene/draw/MaterialTextures.h"

namespace voxtrel {

/// Gives the material programs the uniform blocks and the textures of models and materials. It is
/// created, used and destroyed with the context current.
class MaterialBinder {
public:
    MaterialBinder(RenderManager& manager, MaterialTextures& textures);
    ~MaterialBinder();

    /// Brings the blocks of a model and of all its materials up to date.
    void UploadBlocks(SceneModel& model, const RenderSettings& request) const;
    void UploadBlock(SceneMaterial& material, const RenderSettings& request) const;

    /// Deletes the blocks of the records that have been destroyed.
    void FlushDeferredDeletes() const;

    void BindModel(const SceneModel& model) const;

    /// Binds the block, and the textures that the current pass reads.
    void BindMaterial(const SceneMaterial& material, const DrawItem& item,
                      const RenderSettings& request) const;

    /// Null for none.
    void BindReflection(const ReflectionSource* source) const;

private:
    void BindChannel(int unit, const TextureChannel& channel,
                     const MaterialTextures::Lookup& lookup, const GLTexture& fallback) const;
    void BindEnvironmentTexture(const SceneMaterial& material,
                                MaterialTextures::Lookup lookup) const;

    RenderManager& manager_;
    MaterialTextures& textures_;
    std::shared_ptr<DeferredDeleteList> deferredDeletes_;
    GLTexture defaultFloatTexture_;  ///< A flat normal, with x in alpha.
    GLTexture defaultBlackTexture_;
    GLTexture defaultBlackCubeTexture_;
    GLTexture defaultWhiteTexture_;
};

}  // namespace voxtrel
