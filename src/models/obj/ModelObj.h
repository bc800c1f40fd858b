#pragma once

#include "models/FileModel.h"

namespace voxtrel {

/// Reads a Wavefront OBJ file, the material library that it names, and the rig file beside it.
/// Only an unreadable or empty OBJ file is a failure. It never has animation.
class ModelObj final : public FileModel {
public:
    bool Load(const std::string& path, bool importMaterials, bool importAnimation) override;
};

}  // namespace voxtrel
