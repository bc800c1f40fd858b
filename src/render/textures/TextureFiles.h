#pragma once

#include <string>

#include "render/textures/TextureOptions.h"
#include "render/textures/TextureUpload.h"

namespace voxtrel {

/// Reads an image file, by the type that its extension names, into a 2D texture. It needs a current
/// context. A failure gives an empty texture and no message.
LoadedTexture LoadByExtension(const std::string& path, TextureFlags flags,
                              const TextureOptions& options);

}  // namespace voxtrel
