#include "models/FileModel.h"

#include <algorithm>
#include <array>

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"

namespace voxtrel {

ModelData BuildFromFileModel(FileModel&& file) {
    ModelData model = std::move(file.contents_);
    for (ModelMaterial& material : model.materials) {
        for (ModelMaterialChannel& channel : material.channels) {
            channel.path = ResolveReferencedPath(channel.path, file.GetPath());
        }
    }
    model.FinishImport();
    return model;
}

bool IsTextureFileName(std::string_view path) {
    constexpr std::array kExtensions{".png", ".exr", ".hdr", ".dds", ".jpg"};
    return std::ranges::find(kExtensions, GetExtensionLower(path)) != kExtensions.end();
}

}  // namespace voxtrel
