#pragma once

/// The model-file interface family, with what its readers share.

#include <string_view>

#include "geometry/FileModel.h"

namespace voxtrel {

/// Whether the extension is one of those that readers accept for a texture: ".png", ".exr",
/// ".hdr", ".dds" or ".jpg", in any case.
bool IsTextureFileName(std::string_view path);

}  // namespace voxtrel
