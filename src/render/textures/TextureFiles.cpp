#include "render/textures/TextureFiles.h"

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/images/ExrFile.h"
#include "foundation/images/HdrImage.h"
#include "foundation/images/ImageFile.h"
#include "foundation/images/PictureKinds.h"
#include "foundation/images/PngFile.h"
#include "foundation/log/Log.h"
#include "platform/system/Clock.h"
#include "platform/system/MappedFile.h"

namespace voxtrel {
namespace {

constexpr char kUnreadable[] = "it cannot be read as a picture";
constexpr char kMissing[] = "it cannot be found";
constexpr char kChanged[] = "it changed while it was read";
constexpr char kUnreadKind[] = "files of its kind cannot be read";

/// The kinds that are read, beside the one that is not.
std::string DescribeUnreadKind() {
    return std::string(kUnreadKind) + "; textures are read from " + ListTextureExtensions() +
           " files";
}

/// Enough of a file to tell that another program changed it, as one that saves in place does.
struct FileState {
    bool isRegularFile = false;
    uint64_t size = 0;
    double modifiedMs = 0;

    bool operator==(const FileState&) const = default;
};

FileState GetFileState(const std::string& path) {
    const platform::FileInfo info = platform::GetFileInfo(path).value_or(platform::FileInfo());
    return {info.isRegularFile, info.size, info.modifiedMs};
}

/// Why a file that gave no picture gave none, unless the budget refused it: first what kept it from
/// being read at all, in the system's words. One that the system's decoders could still read,
/// whatever its name, is tried as a picture before it is refused.
std::string DescribeFailure(const std::string& path, const FileState& before) {
    if (std::string unreadable = DescribeUnreadableFile(path); !unreadable.empty()) {
        return unreadable;
    }
    if (GetFileState(path) != before) return kChanged;
    return IsTextureFileName(path) ? kUnreadable : DescribeUnreadKind();
}

/// Why a name that gave no file gave none: there may be a folder of that name.
std::string DescribeAbsence(const std::string& path) {
    const std::string absence = DescribeUnreadableFile(path);
    return absence.empty() ? kMissing : absence;
}

/// The decoders reduce a picture to what the texture keeps; the file's size is the budget's.
TextureSize FileSize(const ImageBudget& budget) {
    return {int32_t(budget.FileWidth()), int32_t(budget.FileHeight())};
}

LoadedTexture Upload(Bitmap image, const ImageBudget& budget, TextureFlags flags,
                     const TextureOptions& options) {
    return UploadRgba8(image.pixels.data(), {image.width, image.height}, flags, options,
                       FileSize(budget));
}

LoadedTexture Upload(FloatImage image, const ImageBudget& budget, const TextureOptions& options) {
    return UploadRgbaFloat(image.pixels.data(), {image.width, image.height}, options,
                           FileSize(budget));
}

LoadedTexture LoadDds(const std::string& path, TextureFlags flags, const TextureOptions& options) {
    const double start = platform::GetTimeMs();
    // The levels are uploaded straight from the file, which a cut refuses with them.
    LoadedTexture loaded = platform::ReadMappedFile(path, [&](ByteView bytes) {
        LoadedTexture refused;
        const std::optional<DdsImage> image = DdsImage::Parse(bytes, &refused.failure);
        return image ? UploadDds(*image, flags, options) : std::move(refused);
    });
    if (loaded.texture) LogMessage("DDS Load: %.2fms", platform::GetTimeMs() - start);
    return loaded;
}

LoadedTexture LoadWithSystemCodecs(const std::string& path, TextureFlags flags, ImageBudget& budget,
                                   const TextureOptions& options) {
    const double start = platform::GetTimeMs();
    const auto decode = [&](ByteView bytes) { return DecodePicture(bytes, budget); };
    LoadedTexture loaded = Upload(platform::ReadMappedFile(path, decode), budget, flags, options);
    if (loaded.texture) LogMessage("JPG Load: %.2fms", platform::GetTimeMs() - start);
    return loaded;
}

bool IsFloatFormat(const std::string& extension) {
    return extension == ".exr" || extension == ".hdr" || extension == ".pic";
}

/// 8-bit pictures keep the size that the flags ask for, float ones that of the options.
int GetKeptSide(const std::string& extension, TextureFlags flags, const TextureOptions& options) {
    return IsFloatFormat(extension) ? options.SizeLimit() : GetSizeLimit(flags, options);
}

LoadedTexture LoadImage(const std::string& path, const std::string& extension, TextureFlags flags,
                        ImageBudget& budget, const TextureOptions& options) {
    if (extension == ".png") {
        const auto decode = [&](ByteView bytes) { return DecodePng(bytes, budget); };
        return Upload(platform::ReadMappedFile(path, decode), budget, flags, options);
    }
    if (extension == ".exr") return Upload(LoadExr(path, budget), budget, options);
    if (extension == ".hdr" || extension == ".pic") {
        HdrImage image;
        return image.Load(path, budget) ? Upload(std::move(image), budget, options)
                                        : LoadedTexture();
    }
    return LoadWithSystemCodecs(path, flags, budget, options);
}

}  // namespace

LoadedTexture LoadByExtension(const std::string& path, TextureFlags flags,
                              const TextureOptions& options, FolderListings& folders) {
    // Found once, the file is opened by the name it has on disk, which lists nothing again.
    const std::string file = folders.FindRegularFile(path);
    const std::string extension = GetExtensionLower(path);
    const FileState before = GetFileState(file);
    if (extension == ".dds") {
        LoadedTexture loaded = file.empty() ? LoadedTexture() : LoadDds(file, flags, options);
        if (!loaded.texture) {
            const std::string failure =
                file.empty() ? DescribeAbsence(path) : DescribeFailure(file, before);
            if (failure != kUnreadable || loaded.failure.empty()) loaded.failure = failure;
            LogMessage("%s %s left out: %s", NamePictureRole(flags), path.c_str(),
                       loaded.failure.c_str());
        }
        return loaded;
    }

    if (flags & (kTextureDraft | kTextureCompress)) {
        // Files are found without regard to case, so this finds ".DDS" as well.
        const std::string sibling =
            folders.FindRegularFile(GetFolderOfPath(path) + GetPathStem(path) + ".dds");
        if (!sibling.empty()) {
            LoadedTexture loaded = LoadDds(sibling, flags, options);
            if (loaded.texture) return loaded;
            LogMessage("%s passed over for the picture beside it: %s", sibling.c_str(),
                       loaded.failure.empty() ? kChanged : loaded.failure.c_str());
        }
    }
    LoadedTexture loaded;
    ImageBudget budget(platform::GetImageMemoryBudget(), GetKeptSide(extension, flags, options));
    if (!file.empty()) loaded = LoadImage(file, extension, flags, budget, options);
    if (loaded.texture && !budget.Damage().empty()) {
        loaded.damage = budget.Damage();
        LogMessage("%s %s is incomplete: %s", NamePictureRole(flags), path.c_str(),
                   loaded.damage.c_str());
    }
    if (!loaded.texture) {
        // A file that changed as it was read is damaged for that reason alone.
        const std::string failure =
            file.empty() ? DescribeAbsence(path) : DescribeFailure(file, before);
        const bool undecoded = failure == kUnreadable || failure.starts_with(kUnreadKind);
        loaded.failure = undecoded && budget.Refused() ? budget.Reason() : failure;
        LogMessage("%s %s left out: %s", NamePictureRole(flags), path.c_str(),
                   loaded.failure.c_str());
    }
    return loaded;
}

}  // namespace voxtrel
