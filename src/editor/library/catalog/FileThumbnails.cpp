/*
 * Keeps small pictures of model files and environment images in a cache file, each entry being a
 * fixed header followed by raw pixels. The header tells whether the entry still fits the file on
 * disk; a stale entry gives an empty bitmap. For models, finding and storing are separate calls,
 * so the caller makes the picture. For environments, one call looks in the cache, and on a miss
 * decodes the file and stores the result.
 */
#include "editor/library/catalog/FileThumbnails.h"

#include <algorithm>
#include <cmath>

#include "foundation/files/CacheFile.h"
#include "foundation/files/Files.h"
#include "foundation/images/ImageFile.h"

namespace voxtrel {
namespace {

/// Followed by the pixels as red, green, blue and alpha.
struct ModelThumbnailEntry {
    uint32_t fileSize;
    Int2 size;
};
// The header is written as raw bytes, so a change of its layout would misread existing entries.
static_assert(sizeof(ModelThumbnailEntry) == 12);

/// Followed by the pixels as blue, green, red and alpha.
struct EnvironmentThumbnailEntry {
    int32_t version;
    uint32_t pixelBytes;
    double fileModifiedMs;
};
static_assert(sizeof(EnvironmentThumbnailEntry) == 16);

constexpr int32_t kEnvironmentVersion = 3;
constexpr double kTimeToleranceMs = 1;

template <class Header>
void WriteEntry(CacheFile& cache, const std::string& key, const Header& header,
                const Bitmap& picture) {
    ByteWriter writer;
    writer.Write(header);
    writer.WriteArray(picture.pixels);
    cache.Write(key, writer.Bytes());
}

// Swapping twice restores the original, so the same function serves for storing and for loading.
Bitmap WithRedAndBlueSwapped(Bitmap picture) {
    for (size_t i = 0; i < picture.pixels.size(); i += Bitmap::kChannels) {
        std::swap(picture.pixels[i], picture.pixels[i + 2]);
    }
    return picture;
}

Bitmap FindEnvironmentThumbnail(CacheFile& cache, const std::string& file, double modifiedMs) {
    const CacheFile::Entry entry = cache.Find(file);
    ByteReader reader(entry.data);
    const auto header = reader.Read<EnvironmentThumbnailEntry>();
    // The entry holds the file's own modification time, so a file replaced by an older one is
    // noticed as well.
    const bool isCurrent = header.version == kEnvironmentVersion &&
                           std::abs(header.fileModifiedMs - modifiedMs) <= kTimeToleranceMs;
    if (!isCurrent) return {};
    return WithRedAndBlueSwapped(
        MakeThumbnail(kEnvironmentThumbnailSize, reader.ReadBytes(header.pixelBytes)));
}

}  // namespace

// The product is formed in 64 bits so that it cannot overflow an int. An environment thumbnail of
// 105 by 53 needs exactly 22260 bytes.
Bitmap MakeThumbnail(Int2 size, ByteView pixels) {
    if (!IsPlausibleImageSize(size.x, size.y) ||
        int64_t{size.x} * size.y * Bitmap::kChannels != std::ssize(pixels)) {
        return {};
    }
    Bitmap thumbnail(size.x, size.y);
    std::ranges::copy(pixels, thumbnail.pixels.begin());
    return thumbnail;
}

Bitmap FindModelThumbnail(CacheFile& cache, const std::string& key, const std::string& file) {
    const CacheFile::Entry entry = cache.Find(key);
    ByteReader reader(entry.data);
    const auto header = reader.Read<ModelThumbnailEntry>();
    // The stored size is cut to 32 bits, and so must the current one be, or a file of 4 GiB or
    // more would never match.
    const bool isCurrent = header.size == kModelThumbnailSize &&
                           entry.writtenMs >= GetFileModifiedTimeMs(file) &&
                           header.fileSize == uint32_t(GetFileSizeByPath(file));
    return isCurrent ? MakeThumbnail(header.size, reader.ReadBytes(reader.Remaining())) : Bitmap();
}

void StoreModelThumbnail(CacheFile& cache, const std::string& key, const std::string& file,
                         const Bitmap& thumbnail) {
    const ModelThumbnailEntry header{uint32_t(GetFileSizeByPath(file)),
                                     {thumbnail.width, thumbnail.height}};
    WriteEntry(cache, key, header, thumbnail);
}

Bitmap LoadEnvironmentThumbnail(CacheFile& cache, const std::string& file) {
    // Taken before the picture is decoded: if the file changes meanwhile, the entry carries the
    // older time and is refreshed on a later call.
    const double modifiedMs = GetFileModifiedTimeMs(file);
    Bitmap thumbnail = FindEnvironmentThumbnail(cache, file, modifiedMs);
    if (!thumbnail.IsEmpty()) return thumbnail;

    const auto [width, height] = kEnvironmentThumbnailSize;
    thumbnail = LoadImageFileCopy(file, width, height);
    // The blank picture is cached too, so an unreadable file is not decoded again while its entry
    // stays current.
    if (thumbnail.IsEmpty()) thumbnail = CreateBlankBitmap(width, height);
    const EnvironmentThumbnailEntry header{kEnvironmentVersion, uint32_t(thumbnail.pixels.size()),
                                           modifiedMs};
    WriteEntry(cache, file, header, WithRedAndBlueSwapped(thumbnail));
    return thumbnail;
}

}  // namespace voxtrel
