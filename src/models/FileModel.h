#pragma once

#include <string>
#include <string_view>

#include "geometry/ModelData.h"

namespace voxtrel {

/// A reader of one model file format. It is loaded once, handed to `BuildFromFileModel`, and
/// destroyed. `CreateFileModel` chooses the reader for a file.
class FileModel {
public:
    virtual ~FileModel() = default;

    /// False when the file cannot be read at all; an exception means the same. A file without
    /// geometry is a success. Without `importMaterials`, every material keeps its defaults.
    virtual bool Load(const std::string& path, bool importMaterials, bool importAnimation) = 0;

    const std::string& GetPath() const { return path_; }

    /// The model as the file has it: in the file's own units, without bounds or tangents, with
    /// texture paths as they were written, and possibly with several groups of one material in a
    /// mesh. Every triangle index and material index is valid.
    const ModelData& GetContents() const { return contents_; }

protected:
    std::string path_;
    ModelData contents_;

    friend ModelData BuildFromFileModel(FileModel&& file);
};

/// Takes the contents of a loaded reader and finishes them. Texture paths are resolved against the
/// model file.
ModelData BuildFromFileModel(FileModel&& file);

/// The material of faces for which the file names none.
inline constexpr std::string_view kDefaultMaterialName = "Default";

/// Whether the extension is one of those that readers accept for a texture.
bool IsTextureFileName(std::string_view path);

}  // namespace voxtrel
