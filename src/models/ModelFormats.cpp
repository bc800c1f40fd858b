/*
 * Chooses a model reader by looking up the path's extension in a fixed table of factories.
 */
#include "models/ModelFormats.h"

#include "foundation/files/Paths.h"
#include "models/c4d/C4DFileModel.h"
#include "models/obj/ModelObj.h"

namespace voxtrel {
namespace {

struct ModelFormat {
    std::string_view extension;
    std::unique_ptr<FileModel> (*createReader)();
};

// Gives each reader a plain function of one type, whose address a table row can hold.
template <typename Reader>
std::unique_ptr<FileModel> Create() {
    return std::make_unique<Reader>();
}

// Extensions stand in lower case with their dot, since the lookup compares them exactly.
constexpr ModelFormat kFormats[] = {
    {".obj", Create<ModelObj>},
    {".c4d", Create<C4DFileModel>},
};

}  // namespace

std::unique_ptr<FileModel> CreateFileModel(std::string_view path) {
    const std::string extension = GetExtensionLower(path);
    for (const ModelFormat& format : kFormats) {
        if (format.extension == extension) return format.createReader();
    }
    return nullptr;
}

}  // namespace voxtrel
