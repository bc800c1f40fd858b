#pragma once

/// The sizes of a material's pictures, for the editor to show and to warn about. They need no
/// OpenGL context. What cannot be found out is 0 x 0.

#include <span>
#include <string>

#include "render/textures/TexturePixels.h"

namespace voxtrel {

class LibraryPaths;
class TextureManager;
struct TextureChannel;

/// Asks the loaded textures first, and only then opens the file.
TextureSize GetImageFileSize(const std::string& path, const TextureManager& textures);

/// `hostLayers` has the sizes of the custom texture layers, by index.
TextureSize GetTextureSize(const TextureChannel* channel, std::span<const TextureSize> hostLayers,
                           const LibraryPaths& library, const TextureManager& textures);

}  // namespace voxtrel
