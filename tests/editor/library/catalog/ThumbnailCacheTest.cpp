/*
 * Checks when stored thumbnails are found again and when they count as stale, for materials,
 * models and environments. The fixture opens one CacheFile in a temporary folder, and the tests
 * store a picture, change a source file or the entry itself, and look the picture up again. A
 * material is found by a key computed from its settings and the state of its texture files, a
 * model by its file's time and size, an environment by its file's time. A lookup that finds
 * nothing valid gives an empty bitmap.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/library/catalog/FileThumbnails.h"
#include "editor/library/catalog/MaterialThumbnailCache.h"
#include "foundation/files/CacheFile.h"
#include "foundation/images/ImageFile.h"
#include "foundation/images/PngFile.h"
#include "foundation/scene/SceneMaterial.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

using Pixel = std::array<uint8_t, 4>;

Bitmap Filled(Int2 size, Pixel color) {
    Bitmap picture(size.x, size.y);
    // The bytes run through the four channels in turn, so i % 4 picks the channel.
    for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = color[i % 4];
    return picture;
}

Pixel At(const Bitmap& picture, int x, int y) {
    const uint8_t* p = picture.Pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

class ThumbnailCacheTest : public ::testing::Test {
protected:
    ThumbnailCacheTest() { file.SetFile(folder.Path("cache"), CacheFile::Access::ReadWrite); }

    // Shortens a stored entry by one byte, as a damaged file might. The entry must exist, since
    // pop_back on an empty vector is undefined.
    void CutEntry(const std::string& key) {
        std::vector<uint8_t> bytes = file.Find(key).data;
        bytes.pop_back();
        file.Write(key, bytes);
    }

    // A whole hour is far beyond the resolution of any file system's clock, and the content stays
    // as it was.
    static void Postdate(const std::string& path) {
        using namespace std::filesystem;
        last_write_time(path, last_write_time(path) + std::chrono::hours(1));
    }

    TempFolder folder;
    CacheFile file;
};

TEST_F(ThumbnailCacheTest, AMaterialIsFoundByItsSettingsAlone) {
    MaterialThumbnailCache cache(file);
    const Bitmap picture = Filled(kMaterialThumbnailSize, {1, 2, 3, 255});
    SceneMaterial material;
    const MaterialKey fresh = ComputeMaterialKey(material);
    EXPECT_EQ(fresh.digest.size(), 32u);
    cache.StoreThumbnail(fresh, picture);

    material.name = "Renamed";
    EXPECT_EQ(cache.LookupThumbnail(ComputeMaterialKey(material)), picture);
    material.channels[0].path = "a.png";
    const MaterialKey textured = ComputeMaterialKey(material);
    EXPECT_TRUE(cache.LookupThumbnail(textured).IsEmpty());
    // The digest alone is not enough: the settings stored with the entry must match too, so two
    // materials that shared a digest could not swap pictures.
    EXPECT_TRUE(cache.LookupThumbnail({fresh.digest, textured.settings}).IsEmpty());

    // Each edit takes the former entry along, but never that of new materials.
    cache.StoreThumbnail(textured, picture, fresh.digest);
    material.channels[0].path = "b.png";
    cache.StoreThumbnail(ComputeMaterialKey(material), picture, textured.digest);
    // Storing under the new key with the former digest removed this entry. The fresh one was named
    // as former in the same way and survives, because its digest is that of an untouched new
    // material.
    EXPECT_TRUE(cache.LookupThumbnail(textured).IsEmpty());
    EXPECT_EQ(cache.LookupThumbnail(fresh), picture);

    CutEntry(fresh.digest);
    EXPECT_TRUE(cache.LookupThumbnail(fresh).IsEmpty());
}

TEST_F(ThumbnailCacheTest, AMaterialsEntryGoesStaleAsItsTextureFileComesChangesAndGoes) {
    MaterialThumbnailCache cache(file);
    const Bitmap picture = Filled(kMaterialThumbnailSize, {1, 2, 3, 255});
    SceneMaterial material;
    material.channels[0].path = folder.Path("wood.png");
    const MaterialKey missing = ComputeMaterialKey(material);
    cache.StoreThumbnail(missing, picture);
    // A texture that does not exist still gives a stable key, so the entry can be found.
    EXPECT_EQ(cache.LookupThumbnail(ComputeMaterialKey(material)), picture);

    folder.Write("wood.png", "grain");
    const MaterialKey present = ComputeMaterialKey(material);
    EXPECT_NE(present.digest, missing.digest);
    EXPECT_TRUE(cache.LookupThumbnail(present).IsEmpty());
    cache.StoreThumbnail(present, picture, missing.digest);
    // The bytes are the same, yet the new time alone gives another key.
    Postdate(material.channels[0].path);
    EXPECT_TRUE(cache.LookupThumbnail(ComputeMaterialKey(material)).IsEmpty());

    std::filesystem::remove(material.channels[0].path);
    // Without the file the key is the first one again, but its entry was dropped when the picture
    // for the present file was stored.
    EXPECT_EQ(ComputeMaterialKey(material).digest, missing.digest);
    EXPECT_TRUE(cache.LookupThumbnail(missing).IsEmpty());
}

TEST(MaterialThumbnail, IsCompositedOverItsBackdropInBothSizes) {
    // The size follows from the number of bytes: 93 x 96 x 4 is 35712 and 62 x 64 x 4 is 15872.
    // One byte less fits neither, so the last check gets an empty bitmap.
    for (const Int2 size : {Int2(93, 96), Int2(62, 64)}) {
        SceneMaterial preset;
        preset.thumbnail = Filled(size, {200, 100, 50, 0}).pixels;
        preset.thumbnail[3] = 255;
        preset.thumbnail[7] = 51;
        const Bitmap picture = CompositeThumbnail(GetEmbeddedThumbnail(preset));
        ASSERT_EQ(picture.width, size.x);
        EXPECT_EQ(At(picture, 0, 0), (Pixel{200, 100, 50, 255}));
        // An alpha of 51 is a fifth: 200 * 0.2 + 30 * 0.8 = 64. The backdrop's 30 shows unmixed in
        // the next pixel, whose alpha is 0.
        EXPECT_NEAR(At(picture, 1, 0)[0], 64, 1);
        EXPECT_EQ(At(picture, 2, 0), (Pixel{30, 31, 34, 255}));
        EXPECT_EQ(At(picture, size.x / 2, size.y - 1), (Pixel{3, 3, 3, 255}));

        preset.thumbnail.pop_back();
        EXPECT_TRUE(GetEmbeddedThumbnail(preset).IsEmpty());
    }
}

TEST_F(ThumbnailCacheTest, AModelsEntryGoesStaleWithItsFile) {
    const Bitmap picture = Filled(kModelThumbnailSize, {1, 2, 3, 255});
    const std::string path = folder.Write("a.obj", "v");
    const std::function<void()> changes[] = {
        [&] { CutEntry("a"); },
        [&] {
            const auto time = std::filesystem::last_write_time(path);
            folder.Write("a.obj", "longer");
            // With the old time put back, the size is the one thing that tells the files apart.
            std::filesystem::last_write_time(path, time);
        },
        [&] { Postdate(path); },
    };
    for (const auto& change : changes) {
        // Each round stores over the stale entry that the round before left behind.
        StoreModelThumbnail(file, "a", path, picture);
        EXPECT_EQ(FindModelThumbnail(file, "a", path), picture);
        change();
        EXPECT_TRUE(FindModelThumbnail(file, "a", path).IsEmpty());
    }
}

TEST_F(ThumbnailCacheTest, AnEnvironmentIsDecodedAgainOnlyWhenItsTimeChanges) {
    const Pixel red{200, 0, 10, 255};
    const std::string path = folder.Write("sky.png", EncodePng(Filled({8, 4}, red)));
    EXPECT_EQ(LoadEnvironmentThumbnail(file, path), Filled(kEnvironmentThumbnailSize, red));
    const std::vector<uint8_t> entry = file.Find(path).data;
    // 105 x 53 pixels of 4 bytes make 22260, after 16 bytes that precede the picture.
    ASSERT_EQ(entry.size(), 16u + 22260);
    EXPECT_EQ(entry[16], 10) << "blue comes first";

    const auto time = std::filesystem::last_write_time(path);
    folder.Write("sky.png", "no picture");
    std::filesystem::last_write_time(path, time);
    // Time decides alone here: the file is no longer a picture and has another length, but the
    // stored one is still served. Once the time moves, decoding is tried again, fails and gives a
    // blank.
    EXPECT_EQ(At(LoadEnvironmentThumbnail(file, path), 0, 0), red);
    Postdate(path);
    EXPECT_EQ(LoadEnvironmentThumbnail(file, path), CreateBlankBitmap(105, 53));
}

}  // namespace
}  // namespace voxtrel::test
