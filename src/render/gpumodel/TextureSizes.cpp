#include "render/gpumodel/TextureSizes.h"

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/images/ExrFile.h"
#include "foundation/scene/TextureChannel.h"
#include "models/LibraryPaths.h"
#include "platform/image/ImageCodecs.h"
#include "render/textures/TextureManager.h"

namespace voxtrel {

TextureSize GetImageFileSize(const std::string& path, const TextureManager& textures) {
    const TextureSize loaded = textures.GetCachedTextureSize(path);
    if (loaded.width != 0 || loaded.height != 0) return loaded;

    // The system's decoders know no EXR, whose header alone tells its size.
    if (GetExtensionLower(path) == ".exr") {
        const auto [width, height] = ReadExrSize(path);
        return {width, height};
    }
    const auto bytes = ReadFile(path);
    if (!bytes) return {};
    const platform::Bitmap image = platform::DecodeImage(*bytes);
    return {image.width, image.height};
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
