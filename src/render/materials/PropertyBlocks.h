#pragma once

// The uniform blocks of one model and of one material. Each record keeps its buffer, which goes to
// the renderer's deferred-delete list when the record dies.

#include <cstdint>
#include <memory>

#include "foundation/scene/SceneMaterial.h"
#include "render/materials/MaterialBlocks.h"

namespace voxtrel {

class SceneModel;

ModelProperties BuildModelProperties(const SceneModel& model);
MaterialProperties BuildMaterialProperties(const MaterialSettings& material,
                                           const SceneMaterial::UploadState& render);

/// Both bring the record's buffer up to date, if it is missing or stale, and return it: for
/// `kModelPropertiesBinding` and `kMaterialPropertiesBinding`. They need the context current.
uint32_t UploadModelPropertiesBlock(SceneModel& model,
                                    const std::shared_ptr<DeferredDeleteList>& deletes);
uint32_t UploadMaterialPropertiesBlock(SceneMaterial& material,
                                       const SceneMaterial::UploadState& render,
                                       const std::shared_ptr<DeferredDeleteList>& deletes);

}  // namespace voxtrel
