/*
 * Gives the look of a material a key, and keeps rendered thumbnails under such keys in a cache
 * file. `ComputeMaterialKey` serialises the settings, adds the stamps of the texture files and
 * hashes the whole. The digest finds an entry, and the full settings confirm it, both when
 * `LookupThumbnail` reads and after `StoreThumbnail` has written. `CompositeThumbnail` and
 * `GetEmbeddedThumbnail` work on pictures alone and do not touch the cache.
 */
#include "editor/library/catalog/MaterialThumbnailCache.h"

#include <cryptopp/sha.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "editor/library/catalog/FileThumbnails.h"
#include "foundation/files/CacheFile.h"
#include "foundation/scene/SceneMaterial.h"
#include "models/LibraryPaths.h"

namespace voxtrel {
namespace {

/// Followed by the settings, and then by the pixels.
struct MaterialThumbnailEntry {
    int32_t version;
    uint32_t settingsBytes;
    uint32_t pixelBytes;
};

// Entries with another number count as missing, so a change to the header or to what follows it
// needs a new one.
constexpr int32_t kEntryVersion = 1;

/// What older presets hold.
constexpr Int2 kSmallThumbnailSize(62, 64);

constexpr float kBackdrop[] = {30, 31, 34};
constexpr float kDeepestShadow = 3;
constexpr float kShadowCoreRadius = 0.3f;

/// The ball's shadow, a half disc on the bottom edge: 1 in its core, and 0 from its rim outwards.
float GetShadow(int x, int y, const Bitmap& picture) {
    const float across = 2 * (float(x) + 0.5f) / float(picture.width) - 1;
    const float up = 2 - 2 * (float(y) + 0.5f) / float(picture.height);
    // Up to a distance of 0.3 the depth is 1, at 0.65 it is 0.35 / 0.7 = 0.5, and from 1 on it is
    // 0. The curve below eases both ends and leaves 0.5 as it is.
    const float depth =
        std::clamp((1 - std::hypot(across, up)) / (1 - kShadowCoreRadius), 0.0f, 1.0f);
    return depth * depth * (3 - 2 * depth);
}

std::vector<std::string> ListTextureFiles(const SceneMaterial& material,
                                          const LibraryPaths* library) {
    std::vector<std::string> files;
    for (const TextureChannel& channel : material.channels) {
        if (channel.path.empty() || channel.hostLayer != kNoHostLayer) continue;
        files.push_back(library ? library->GetAbsolutePath(channel.path) : channel.path);
    }
    return files;
}

}  // namespace

MaterialKey ComputeMaterialKey(const SceneMaterial& material, const LibraryPaths* library) {
    ChunkWriter writer;
    material.WriteTags(writer, /*scene=*/nullptr, /*withName=*/false);
    MaterialKey key{std::string(CryptoPP::SHA256::DIGESTSIZE, '\0'), writer.Take()};
    // A thumbnail made while a texture was missing, or before it changed, shows another material.
    key.files = StampSideFiles(ListTextureFiles(material, library));
    // A material has no file of its own.
    AppendStamps(key.settings, FileStamp{}, key.files);
    // The stamps are part of `settings` by now, so a changed texture file yields another digest.
    // The string already has its full size, as the hash is written into it in place.
    CryptoPP::SHA256().CalculateDigest(reinterpret_cast<CryptoPP::byte*>(key.digest.data()),
                                       key.settings.data(), key.settings.size());
    return key;
}

Bitmap GetEmbeddedThumbnail(const SceneMaterial& material) {
    Bitmap thumbnail = MakeThumbnail(kMaterialThumbnailSize, material.thumbnail);
    return thumbnail.IsEmpty() ? MakeThumbnail(kSmallThumbnailSize, material.thumbnail) : thumbnail;
}

Bitmap CompositeThumbnail(Bitmap render) {
    for (int y = 0; y < render.height; ++y) {
        for (int x = 0; x < render.width; ++x) {
            uint8_t* pixel = render.Pixel(x, y);
            // Takes the coverage and makes the pixel opaque in one step. Colour 200 with alpha 128
            // over a backdrop of 30 gives 30 + 170 * 0.502, stored as 115.
            const float coverage = float(std::exchange(pixel[3], UINT8_MAX)) / UINT8_MAX;
            const float shadow = GetShadow(x, y, render);
            for (int c = 0; c < 3; ++c) {
                const float behind = std::round(std::lerp(kBackdrop[c], kDeepestShadow, shadow));
                pixel[c] = uint8_t(std::lerp(behind, float(pixel[c]), coverage));
            }
        }
    }
    return render;
}

MaterialThumbnailCache::MaterialThumbnailCache(CacheFile& file)
    : file_(file), defaultDigest_(ComputeMaterialKey(SceneMaterial()).digest) {}

Bitmap MaterialThumbnailCache::LookupThumbnail(const MaterialKey& key) const {
    const CacheFile::Entry entry = file_.Find(key.digest);
    ByteReader reader(entry.data);
    const auto header = reader.Read<MaterialThumbnailEntry>();
    // Reading the settings for the comparison also brings the reader to the pixels.
    if (header.version != kEntryVersion ||
        !std::ranges::equal(reader.ReadBytes(header.settingsBytes), key.settings)) {
        return {};
    }
    return MakeThumbnail(kMaterialThumbnailSize, reader.ReadBytes(header.pixelBytes));
}

void MaterialThumbnailCache::StoreThumbnail(const MaterialKey& key, const Bitmap& thumbnail,
                                            const std::string& formerDigest) {
    // The removal comes before the write, so an entry whose digest has not changed is written
    // again and not lost.
    if (!formerDigest.empty() && formerDigest != defaultDigest_) file_.Remove(formerDigest);

    ByteWriter writer;
    writer.Write(MaterialThumbnailEntry{kEntryVersion, uint32_t(key.settings.size()),
                                        uint32_t(thumbnail.pixels.size())});
    writer.WriteArray(key.settings);
    writer.WriteArray(thumbnail.pixels);
    file_.Write(key.digest, writer.Bytes());
}

}  // namespace voxtrel
