#include "render/gpumodel/TextureSizes.h"

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/images/ExrFile.h"
#include "foundation/images/HdrImage.h"
#include "foundation/images/ImageFile.h"
#include "foundation/scene/TextureChannel.h"
#include "models/LibraryPaths.h"
#include "render/textures/TextureManager.h"

namespace voxtrel {
namespace {

constexpr int kSmallestKeptSide = 1;

/// Decoding to the smallest size that a decoder keeps costs little memory, and tells the size in
/// the file.
TextureSize GetDecodedFileSize(const std::string& path, const std::string& extension) {
    ImageBudget budget(platform::GetImageMemoryBudget(), kSmallestKeptSide);
    if (extension == ".hdr" || extension == ".pic") {
        if (!HdrImage().Load(path, budget)) return {};
    } else {
        const auto bytes = ReadFile(path);
        if (!bytes || DecodePicture(*bytes, budget).IsEmpty()) return {};
    }
    return {int32_t(budget.FileWidth()), int32_t(budget.FileHeight())};
}

}  // namespace

TextureSize GetImageFileSize(const std::string& path, const TextureManager& textures) {
    const TextureSize loaded = textures.GetCachedTextureSize(path);
    if (loaded.width != 0 || loaded.height != 0) return loaded;

    // An EXR header alone tells its size.
    const std::string extension = GetExtensionLower(path);
    if (extension == ".exr") {
        const auto [width, height] = ReadExrSize(path);
        return {width, height};
    }
    return GetDecodedFileSize(path, extension);
}

TextureSize GetTextureSize(const TextureChannel* channel, std::span<const TextureSize> hostLayers,
                           const LibraryPaths& library, const TextureManager& textures) {
    if (!channel) return {};
    if (channel->hostLayer != kNoHostLayer) {
        const size_t layer = size_t(channel->hostLayer);
        return layer < hostLayers.size() ? hostLayers[layer] : TextureSize{};
    }
    if (channel->path.empty()) return {};
    return GetImageFileSize(library.GetAbsolutePath(channel->path), textures);
}

}  // namespace voxtrel
