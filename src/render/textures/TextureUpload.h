#pragma once

// Turns pixels into mipmapped, repeating 2D textures. All of it needs a current context, uses the
// active texture unit and leaves no texture bound to it. The pixels are used up.

#include <cstdint>
#include <string>

#include "render/gl/GLHandle.h"
#include "render/textures/DdsImage.h"
#include "render/textures/TextureOptions.h"
#include "render/textures/TexturePixels.h"

namespace voxtrel {

struct LoadedTexture {
    GLTexture texture;       ///< Empty after a failure.
    TextureSize imageSize;   ///< As in the file.
    TextureSize uploadSize;  ///< Of level 0.
    std::string failure;     ///< Why there is no texture, a phrase for the user.
    std::string damage;      ///< What the picture of a texture lacks, a phrase for the user.
};

/// The longest side that an 8-bit texture keeps.
int GetSizeLimit(TextureFlags flags, const TextureOptions& options);

/// Fits the image to the size limit, prepares it as a normal map if asked, and uploads it.
/// `fileSize` is the size in the file of an image that its decoder has already reduced; empty
/// for one that it has not.
LoadedTexture UploadRgba8(uint8_t* pixels, TextureSize size, TextureFlags flags,
                          const TextureOptions& options, TextureSize fileSize = {});

/// Fits the image to the size limit and uploads it as half floats.
LoadedTexture UploadRgbaFloat(float* pixels, TextureSize size, const TextureOptions& options,
                              TextureSize fileSize = {});

/// Uploads, as they are, those levels that fit the size limit; fails when none does.
LoadedTexture UploadDds(const DdsImage& image, TextureFlags flags, const TextureOptions& options);

/// A 2D texture without storage, left bound: repeating, linear, and anisotropic where possible.
GLTexture CreateRepeatingTexture(const TextureOptions& options);

/// Has the texture bound to `target` blend its levels 0 to `lastLevel`.
void UseMipLevels(uint32_t target, int lastLevel);

}  // namespace voxtrel
