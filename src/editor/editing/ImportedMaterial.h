#pragma once

#include "foundation/files/FolderListings.h"
#include "foundation/scene/ModelSettings.h"

namespace voxtrel {

class LibraryPaths;
struct ModelMaterial;

/// Sets a new material to what the file of `model` declared, as far as its import options ask.
/// `folders` serves all the materials of one model, so that their maps' folders are listed once.
void FillImportedMaterial(MaterialSettings& material, const ModelMaterial& declared,
                          const ModelSettings& model, const LibraryPaths& library,
                          FolderListings& folders);

}  // namespace voxtrel
