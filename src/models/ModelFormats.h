#pragma once

#include <memory>
#include <string_view>

#include "models/FileModel.h"

namespace voxtrel {

/// A new reader for the format that the path's extension names; null when there is none.
std::unique_ptr<FileModel> CreateFileModel(std::string_view path);

}  // namespace voxtrel
