#pragma once

#include "foundation/scene/ModelSettings.h"

namespace voxtrel {

class LibraryPaths;
struct ModelMaterial;

/// Sets a new material to what the file of `model` declared, as far as its import options ask.
void FillImportedMaterial(MaterialSettings& material, const ModelMaterial& declared,
                          const ModelSettings& model, const LibraryPaths& library);

}  // namespace voxtrel
