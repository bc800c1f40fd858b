#pragma once

#include <cstdint>

namespace voxtrel {

/// How a texture is loaded. Each combination is a texture of its own in the cache.
using TextureFlags = int32_t;

/// Has no effect but to keep the texture apart from the one loaded with no flag.
inline constexpr TextureFlags kTextureUncompressed = 0x01;
/// DXT5 for an 8-bit image that need not be reduced. A ".dds" file beside the image is preferred.
inline constexpr TextureFlags kTextureCompress = 0x02;
/// An 8-bit image is stored with x in alpha and y in green.
inline constexpr TextureFlags kTextureNormalMap = 0x04;
/// An 8-bit image is reduced to `kDraftTextureSize`. A ".dds" file beside it is preferred.
inline constexpr TextureFlags kTextureDraft = 0x10;
/// With `kTextureNormalMap`: the image holds heights, from which the normals are computed.
inline constexpr TextureFlags kTextureHeightMap = 0x20;
/// The equirectangular image becomes a prefiltered cube map.
inline constexpr TextureFlags kTextureEnvironment = 0x40;

inline constexpr int kDraftTextureSize = 512;

/// How a line for the user names a picture loaded with these flags.
inline const char* NamePictureRole(TextureFlags flags) {
    return (flags & kTextureEnvironment) ? "Environment" : "Texture";
}

/// What the driver and the preferences ask of every texture.
struct TextureOptions {
    int sizeLevel = 1;             ///< 0 to 3.
    float maxAnisotropy = 0;       ///< 0 without anisotropic filtering.
    bool isAti = false;            ///< The processor builds all mip levels.
    bool cpuFloatMipmaps = false;  ///< The processor builds the mip levels of float textures.

    /// In pixels a side.
    int SizeLimit() const { return 1024 << sizeLevel; }
};

}  // namespace voxtrel
