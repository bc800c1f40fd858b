#include "render/textures/TextureFiles.h"

#include "foundation/files/Paths.h"
#include "foundation/images/ExrFile.h"
#include "foundation/images/HdrImage.h"
#include "foundation/images/PngFile.h"
#include "foundation/log/Log.h"
#include "platform/image/ImageCodecs.h"
#include "platform/system/Clock.h"
#include "platform/system/MappedFile.h"

namespace voxtrel {
namespace {

LoadedTexture Upload(Bitmap image, TextureFlags flags, const TextureOptions& options) {
    return UploadRgba8(image.pixels.data(), {image.width, image.height}, flags, options);
}

LoadedTexture Upload(FloatImage image, const TextureOptions& options) {
    return UploadRgbaFloat(image.pixels.data(), {image.width, image.height}, options);
}

LoadedTexture LoadHdr(const std::string& path, ImageBudget& budget, const TextureOptions& options) {
    HdrImage image;
    return image.Load(path, budget) ? Upload(std::move(image), options) : LoadedTexture();
}

LoadedTexture LoadDds(const std::string& path, TextureFlags flags, const TextureOptions& options) {
    const double start = platform::GetTimeMs();
    // The levels are uploaded straight from the file, which a cut refuses with them.
    LoadedTexture loaded = platform::ReadMappedFile(path, [&](ByteView bytes) {
        const std::optional<DdsImage> image = DdsImage::Parse(bytes);
        return image ? UploadDds(*image, flags, options) : LoadedTexture();
    });
    if (loaded.texture) LogMessage("DDS Load: %.2fms", platform::GetTimeMs() - start);
    return loaded;
}

LoadedTexture LoadWithSystemCodecs(const std::string& path, TextureFlags flags, ImageBudget& budget,
                                   const TextureOptions& options) {
    const double start = platform::GetTimeMs();
    const auto decode = [&](ByteView bytes) { return platform::DecodeImage(bytes, budget); };
    LoadedTexture loaded = Upload(platform::ReadMappedFile(path, decode), flags, options);
    if (loaded.texture) LogMessage("JPG Load: %.2fms", platform::GetTimeMs() - start);
    return loaded;
}

LoadedTexture LoadImage(const std::string& path, const std::string& extension, TextureFlags flags,
                        ImageBudget& budget, const TextureOptions& options) {
    if (extension == ".png") {
        const auto decode = [&](ByteView bytes) { return DecodePng(bytes, budget); };
        return Upload(platform::ReadMappedFile(path, decode), flags, options);
    }
    if (extension == ".exr") return Upload(LoadExr(path, budget), options);
    if (extension == ".hdr" || extension == ".pic") return LoadHdr(path, budget, options);
    return LoadWithSystemCodecs(path, flags, budget, options);
}

}  // namespace

LoadedTexture LoadByExtension(const std::string& path, TextureFlags flags,
                              const TextureOptions& options) {
    const std::string extension = GetExtensionLower(path);
    if (extension == ".dds") return LoadDds(path, flags, options);

    if (flags & (kTextureDraft | kTextureCompress)) {
        // Files are found without regard to case, so this finds ".DDS" as well.
        const std::string sibling = GetFolderOfPath(path) + GetPathStem(path) + ".dds";
        if (LoadedTexture loaded = LoadDds(sibling, flags, options); loaded.texture) return loaded;
    }
    ImageBudget budget;
    LoadedTexture loaded = LoadImage(path, extension, flags, budget, options);
    if (budget.Refused()) {
        constexpr uint64_t kMiB = 1 << 20;
        LogMessage(
            "Texture %s left out: it needs %llu MB, more than the %llu MB one texture may take",
            path.c_str(), static_cast<unsigned long long>(budget.RefusedNeed() / kMiB),
            static_cast<unsigned long long>(budget.Bytes() / kMiB));
    }
    return loaded;
}

}  // namespace voxtrel
