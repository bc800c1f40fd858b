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

platform::MappedFile Map(const std::string& path) {
    return {path, platform::MappedFile::Mode::Read};
}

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
    const platform::MappedFile file = Map(path);
    const std::optional<DdsImage> image = DdsImage::Parse(file.Bytes());
    if (!image) return {};
    LoadedTexture loaded = UploadDds(*image, flags, options);
    if (loaded.texture) LogMessage("DDS Load: %.2fms", platform::GetTimeMs() - start);
    return loaded;
}

LoadedTexture LoadWithSystemCodecs(const std::string& path, TextureFlags flags, ImageBudget& budget,
                                   const TextureOptions& options) {
    const double start = platform::GetTimeMs();
    LoadedTexture loaded = Upload(platform::DecodeImage(Map(path).Bytes(), budget), flags, options);
    if (loaded.texture) LogMessage("JPG Load: %.2fms", platform::GetTimeMs() - start);
    return loaded;
}

LoadedTexture LoadImage(const std::string& path, const std::string& extension, TextureFlags flags,
                        ImageBudget& budget, const TextureOptions& options) {
    if (extension == ".png") return Upload(DecodePng(Map(path).Bytes(), budget), flags, options);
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
