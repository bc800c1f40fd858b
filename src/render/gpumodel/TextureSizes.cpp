/*
 * Finds out the pixel size of a picture without decoding all of it where that can be avoided. A
 * channel leads either to a host layer, whose size the caller supplies, or to a library path,
 * which is looked up among the loaded textures and then on disk.
 */
#include "render/gpumodel/TextureSizes.h"

#include "foundation/files/Paths.h"
#include "foundation/images/ExrFile.h"
#include "foundation/images/HdrImage.h"
#include "foundation/images/ImageFile.h"
#include "foundation/scene/TextureChannel.h"
#include "models/LibraryPaths.h"
#include "platform/system/MappedFile.h"
#include "render/textures/TextureManager.h"

namespace voxtrel {
namespace {

/// The decoders read a header, and stop at a budget of nothing.
TextureSize ReadFileSize(const std::string& path, const std::string& extension) {
    // The size comes back through the budget, which the decoders fill in as they go; their results
    // are ignored.
    ImageBudget budget = ImageBudget::ForSizeOnly();
    if (extension == ".hdr" || extension == ".pic") {
        HdrImage().Load(path, budget);
    } else {
        platform::ReadMappedFile(path,
                                 [&](ByteView bytes) { return DecodePicture(bytes, budget); });
    }
    return {int32_t(budget.FileWidth()), int32_t(budget.FileHeight())};
}

}  // namespace

TextureSize GetImageFileSize(const std::string& path, const TextureManager& textures) {
    const TextureSize loaded = textures.GetCachedTextureSize(path);
    // One side other than zero is enough to count as loaded.
    if (loaded.width != 0 || loaded.height != 0) return loaded;

    // An EXR header alone tells its size.
    const std::string extension = GetExtensionLower(path);
    if (extension == ".exr") {
        const auto [width, height] = ReadExrSize(path);
        return {width, height};
    }
    return ReadFileSize(path, extension);
}

TextureSize GetTextureSize(const TextureChannel* channel, std::span<const TextureSize> hostLayers,
                           const LibraryPaths& library, const TextureManager& textures) {
    if (!channel) return {};
    // A host layer wins over a path. An index beyond the list gives 0 x 0 and does not fall back
    // to the path.
    if (channel->hostLayer != kNoHostLayer) {
        const size_t layer = size_t(channel->hostLayer);
        return layer < hostLayers.size() ? hostLayers[layer] : TextureSize{};
    }
    if (channel->path.empty()) return {};
    return GetImageFileSize(library.GetAbsolutePath(channel->path), textures);
}

}  // namespace voxtrel
