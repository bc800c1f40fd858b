/*
 * Turns prepared pixels or ready-made DXT blocks into OpenGL textures. The two RGBA uploads fit
 * the image to its limit, then pass it to LoadTexture, which copies it into a mapped pixel buffer,
 * adds mip levels there if the processor has to build them, and creates the texture from that
 * buffer. DDS levels go straight from memory to the driver. All paths start from
 * CreateRepeatingTexture, which leaves the texture bound for the calls that follow, and unbind it
 * at the end.
 */
#include "render/textures/TextureUpload.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include "render/gl/GL.h"
#include "render/gl/GLError.h"

namespace voxtrel {
namespace {

constexpr char kLoadTexture[] = "TextureManager::LoadTexture";

/// A pixel-unpack buffer that is bound for as long as it lives.
GLBuffer CreatePixelUploadBuffer(size_t byteCount) {
    GLBuffer buffer = GLBuffer::Create();
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer.Name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The null pointer reserves the storage without filling it; LoadTexture writes it through a
    // mapping.
    glBufferData(GL_PIXEL_UNPACK_BUFFER, GLsizeiptr(byteCount), nullptr, GL_STREAM_DRAW);
    return buffer;
}

/// The bound buffer holds level 0 and `cpuLevels` more; without a count, the driver builds them.
template <class T>
GLTexture CreateTextureFromBuffer(TextureSize size, std::optional<int> cpuLevels, GLenum format,
                                  const TextureOptions& options) {
    constexpr GLenum kType = std::is_same_v<T, float> ? GL_FLOAT : GL_UNSIGNED_BYTE;
    GLTexture texture = CreateRepeatingTexture(options);
    size_t offset = 0;
    for (int level = 0; level <= cpuLevels.value_or(0); ++level, size = size.Half()) {
        // With a pixel-unpack buffer bound, the last argument is a byte offset into it, not an
        // address. An 8-bit 4 x 4 image with two more levels reads from offsets 0, 64 and 80.
        glTexImage2D(GL_TEXTURE_2D, level, GLint(format), size.width, size.height, 0, GL_RGBA,
                     kType, reinterpret_cast<const void*>(offset));
        offset += size.ChannelCount() * sizeof(T);
    }
    // Left bound, the buffer would make later uploads take their memory addresses for offsets into
    // it.
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);

    // A count of 0 differs from no count: a 1 x 1 image has no further levels, and its chain then
    // ends at level 0.
    if (cpuLevels) {
        UseMipLevels(GL_TEXTURE_2D, *cpuLevels);
    } else {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

/// `buildMipChain` is null where the driver can be trusted with that.
template <class T>
GLTexture LoadTexture(T* pixels, TextureSize size, GLenum format,
                      int (*buildMipChain)(T*, T*, TextureSize), const TextureOptions& options) {
    if (size.IsEmpty()) return {};
    // The buffer has room for the mip levels only if they are built here.
    const size_t length = buildMipChain ? GetMipChainLength(size) : size.ChannelCount();
    const GLBuffer buffer = CreatePixelUploadBuffer(length * sizeof(T));
    T* mapped = static_cast<T*>(glMapBuffer(GL_PIXEL_UNPACK_BUFFER, GL_WRITE_ONLY));
    if (CheckGLError(kLoadTexture, 1558) || !mapped) return {};

    // Level 0 must be copied out first, because building the chain overwrites `pixels`. The levels
    // follow directly behind it, in the order in which the offsets are later counted.
    T* levels = std::copy_n(pixels, size.ChannelCount(), mapped);
    std::optional<int> cpuLevels;
    if (buildMipChain) cpuLevels = buildMipChain(pixels, levels, size);
    // OpenGL refuses to read texture data from a buffer that is still mapped.
    glUnmapBuffer(GL_PIXEL_UNPACK_BUFFER);

    GLTexture texture = CreateTextureFromBuffer<T>(size, cpuLevels, format, options);
    CheckGLError(kLoadTexture, 1577);
    return texture;
}

GLenum GetInternalFormat(DdsImage::Format format) {
    switch (format) {
        case DdsImage::Format::Dxt1: return GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
        case DdsImage::Format::Dxt3: return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
        default: return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    }
}

}  // namespace

int GetSizeLimit(TextureFlags flags, const TextureOptions& options) {
    // A draft keeps 512 pixels whatever the size level; otherwise levels 0 to 3 allow 1024 to
    // 8192.
    return flags & kTextureDraft ? kDraftTextureSize : options.SizeLimit();
}

LoadedTexture UploadRgba8(uint8_t* pixels, TextureSize size, TextureFlags flags,
                          const TextureOptions& options, TextureSize fileSize) {
    if (fileSize.IsEmpty()) fileSize = size;
    const int limit = GetSizeLimit(flags, options);
    // Reduced before the conversion, so that normals are computed from the heights at their final
    // size.
    const TextureSize fitted = ReduceToLimit(pixels, size, limit);
    if (flags & kTextureNormalMap) {
        (flags & kTextureHeightMap ? HeightToNormal8 : ToTwoChannelNormals)(pixels, fitted);
    }

    // An image that has had to shrink has lost enough.
    const bool compress =
        (flags & kTextureCompress) && !(flags & kTextureDraft) && fileSize.FitsIn(limit);
    // The test above uses the size in the file: a 4096 x 4096 picture that its decoder has already
    // brought down to a limit of 2048 still stays uncompressed.
    const GLenum format = compress ? GL_COMPRESSED_RGBA_S3TC_DXT5_EXT : GL_RGBA8;
    return {LoadTexture(pixels, fitted, format, options.isAti ? BuildMipChain8 : nullptr, options),
            fileSize, fitted};
}

LoadedTexture UploadRgbaFloat(float* pixels, TextureSize size, const TextureOptions& options,
                              TextureSize fileSize) {
    if (fileSize.IsEmpty()) fileSize = size;
    // Done before the reduction, whose averages would carry a NaN into neighbouring pixels.
    LimitToHalfRange(pixels, size);
    const TextureSize fitted = ReduceToLimit(pixels, size, options.SizeLimit());
    const bool cpuMipmaps = options.isAti || options.cpuFloatMipmaps;
    return {
        LoadTexture(pixels, fitted, GL_RGBA16F, cpuMipmaps ? BuildMipChainFloat : nullptr, options),
        fileSize, fitted};
}

LoadedTexture UploadDds(const DdsImage& image, TextureFlags flags, const TextureOptions& options) {
    const int limit = GetSizeLimit(flags, options);
    const auto fits = [&](const DdsImage::Level& level) { return level.size.FitsIn(limit); };
    // Takes everything from the first level that fits, which relies on the levels running from
    // large to small. With a limit of 2048, a 4096 x 4096 file starts at its second level, which
    // becomes level 0 of the texture.
    const std::span levels(std::ranges::find_if(image.levels, fits), image.levels.end());
    if (levels.empty()) {
        const TextureSize size = image.levels.front().size;
        return {.imageSize = size,
                .failure = "none of its levels fits within the " + std::to_string(limit) +
                           " pixels a side that the texture keeps: save it with mip levels"};
    }

    GLTexture texture = CreateRepeatingTexture(options);
    int levelCount = 0;
    for (const auto& [size, blocks] : levels) {
        glCompressedTexImage2D(GL_TEXTURE_2D, levelCount++, GetInternalFormat(image.format),
                               size.width, size.height, 0, GLsizei(blocks.size()), blocks.data());
    }
    // A single level keeps the plain linear filter, which needs no mip levels.
    if (levelCount > 1) UseMipLevels(GL_TEXTURE_2D, levelCount - 1);
    glBindTexture(GL_TEXTURE_2D, 0);
    return {std::move(texture), image.levels.front().size, levels.front().size};
}

GLTexture CreateRepeatingTexture(const TextureOptions& options) {
    GLTexture texture = GLTexture::Create();
    glBindTexture(GL_TEXTURE_2D, texture.Name());
    // OpenGL's default filter expects mip levels, and a texture with level 0 alone would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // OpenGL rejects an anisotropy below 1, so 0 leaves the setting alone.
    if (options.maxAnisotropy != 0) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, options.maxAnisotropy);
    }
    return texture;
}

void UseMipLevels(uint32_t target, int lastLevel) {
    glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
    // The chains built here can end before 1 x 1: 8 x 2 stops at 4 x 1. Without this bound OpenGL
    // would expect the rest and treat the texture as incomplete.
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, lastLevel);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

}  // namespace voxtrel
