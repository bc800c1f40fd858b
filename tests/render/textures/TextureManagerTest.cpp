/*
 * Drives a texture manager from the outside: the cases write picture files into a temporary
 * folder, ask for them by path and flags, and read the textures back from the driver. The shared
 * fixture holds the folder and one manager, which reuses entries between requests and brings them
 * up to date when their file changes. What it has learned about files holds until EndFrame, so a
 * file changed in mid-frame is first seen in its old state. Cases about the disk cache make new
 * managers, which share only what lies on disk.
 */
#include "render/textures/TextureManager.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "foundation/files/Files.h"
#include "foundation/images/ExrFile.h"
#include "foundation/images/JpegFile.h"
#include "foundation/images/PngFile.h"
#include "foundation/log/Log.h"
#include "render/fixture/GLTest.h"
#include "render/textures/DdsImage.h"
#include "support/CraftedImages.h"
#include "support/CutFiles.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

using Bytes = std::vector<uint8_t>;
using Texel = std::array<uint8_t, 4>;

constexpr Texel kRed = {255, 0, 0, 255};
constexpr Texel kGreen = {0, 255, 0, 255};

Rgba ToRgba(const uint8_t* texel) {
    return {texel[0] / 255.0f, texel[1] / 255.0f, texel[2] / 255.0f, texel[3] / 255.0f};
}

/// A square DXT1 file whose every texel is blue.
Bytes MakeDds(uint32_t side, uint32_t levels) {
    // These 32 words are the 128 bytes ahead of the blocks: the magic number, the header size,
    // flags, height, width, two words left at zero and the level count at byte 28. The pixel
    // format's flags sit at byte 80 and its code at byte 84. Other tests patch the file by these
    // offsets, so the layout has to stay as it is.
    uint32_t header[32] = {0x20534444, 124, 0x21001, side, side, 0, 0, levels};
    header[20] = 4;
    std::memcpy(&header[21], "DXT1", 4);
    Bytes file(sizeof header);
    std::memcpy(file.data(), header, sizeof header);
    for (uint32_t level = 0; level < levels; ++level) {
        // Blocks cover 4 x 4 texels, so sides round up: a side of 16 needs 4 blocks, and 2 or 1
        // still needs one. Levels past 1 x 1 may be asked for and add one block each.
        const uint32_t blocks = (std::max(side >> level, 1u) + 3) / 4;
        // The first colour is 31, which is full blue in 5-6-5 bits, the second is black, and the
        // zero indices pick the first for all 16 texels.
        for (uint32_t i = 0; i < blocks * blocks; ++i)
            file.insert(file.end(), {31, 0, 0, 0, 0, 0, 0, 0});
    }
    return file;
}

class TextureManagerTest : public GLTest {
protected:
    std::string WritePng(const std::string& name, TextureSize size, Texel color) {
        Bitmap bitmap(size.width, size.height);
        for (size_t i = 0; i < bitmap.pixels.size(); ++i) bitmap.pixels[i] = color[i % 4];
        return folder.Write(name, EncodePng(bitmap));
    }

    /// The noise in an OpenEXR file, a byte's 255 becoming `white`.
    std::string WriteExr(const std::string& name, const Bitmap& noise, float white) {
        // Alpha is scaled along with the colours. With `white` at 4, a byte of 255 becomes 4.0 and
        // 51 becomes 0.8, which gives values that eight bits cannot hold.
        FloatImage floats(noise.width, noise.height);
        std::ranges::transform(noise.pixels, floats.pixels.begin(),
                               [white](uint8_t c) { return c * white / 255.0f; });
        EXPECT_TRUE(SaveExr(folder.Path(name), floats));
        return folder.Path(name);
    }

    // Reads from the driver, so it shows what was really uploaded. The entry must not be null:
    // callers that pass GetTexture's result straight in rely on the load having worked.
    static Rgba FirstTexel(const TextureCacheEntry* entry, int level = 0) {
        return ReadTexture(entry->texture.Name(), level).At(0, 0);
    }

    static int GetFormat(const TextureCacheEntry* entry) {
        GLint format = 0;
        glBindTexture(GL_TEXTURE_2D, entry->texture.Name());
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        return format;
    }

    TempFolder folder;
    // The size cases below expect this level to keep up to 1024 texels a side, or 512 with
    // kTextureDraft.
    TextureManager textures{{.sizeLevel = 0}};
};

TEST_F(TextureManagerTest, SharesATextureUntilItsLastRelease) {
    const std::string path = WritePng("a.PNG", {4, 2}, kRed);
    TextureCacheEntry* first = textures.GetTexture(path, 0);
    TextureCacheEntry* second = textures.GetTexture(path, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // Kept apart from the entry, so that glIsTexture can still be asked about it after the
    // releases.
    const uint32_t name = first->texture.Name();

    textures.ReleaseTexture(first);
    textures.ReleaseTexture(first);
    EXPECT_TRUE(glIsTexture(name));
    EXPECT_EQ(textures.GetCachedTextureSize(path), (TextureSize{4, 2}));
    textures.ReleaseTexture(second);
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(textures.GetCachedTextureSize(path), TextureSize());
}

TEST_F(TextureManagerTest, ABetterTextureServesALesserRequest) {
    const std::string path = WritePng("a.png", {4, 4}, kRed);
    TextureCacheEntry* compressed = textures.GetTexture(path, kTextureCompress);
    // A request for less is met by what is already cached: the compressed texture also serves the
    // draft.
    EXPECT_EQ(textures.GetTexture(path, kTextureDraft | kTextureCompress), compressed);
    TextureCacheEntry* plain = textures.GetTexture(path, 0);
    EXPECT_NE(plain, compressed);
    EXPECT_EQ(textures.GetTexture(path, kTextureDraft | kTextureCompress), plain);
}

TEST_F(TextureManagerTest, ReloadsATouchedOrMarkedFile) {
    const std::string path = WritePng("a.png", {1, 1}, kRed);
    const TextureCacheEntry* entry = textures.GetTexture(path, 0);
    const auto touched = std::filesystem::last_write_time(path) + std::chrono::seconds(1);
    std::filesystem::last_write_time(WritePng("a.png", {1, 1}, kGreen), touched);
    // Still red: the file's time was looked at earlier in this frame and is not looked at again
    // before EndFrame.
    EXPECT_TRUE(IsNear(FirstTexel(textures.GetTexture(path, 0)), {1, 0, 0, 1}));
    textures.EndFrame();
    EXPECT_TRUE(IsNear(FirstTexel(textures.GetTexture(path, 0)), {0, 1, 0, 1}));

    // The time is set to the one already known, so nothing but the mark can bring about this
    // reload.
    std::filesystem::last_write_time(WritePng("a.png", {1, 1}, kRed), touched);
    textures.MarkForReload(path);
    textures.ReloadMarkedTextures();
    // The pointer from the first request shows the new colour, because a reload replaces the
    // texture inside the entry. Holders need not ask again.
    EXPECT_TRUE(IsNear(FirstTexel(entry), {1, 0, 0, 1}));

    std::filesystem::remove(path);
    textures.EndFrame();
    // A file that vanishes after it was loaded leaves its entry in place with an empty texture,
    // whereas one that never loaded gives null.
    EXPECT_FALSE(textures.GetTexture(path, 0)->texture);
}

TEST_F(TextureManagerTest, FindsAFrameFilesThroughOneListingOfTheirFolder) {
    const std::string wood = WritePng("maps/Wood.png", {1, 1}, kRed);
    WritePng("maps/stone.png", {1, 1}, kRed);
    WritePng("maps/stone.dds", {1, 1}, kRed);  // No picture: the PNG serves.
    const std::string named = folder.Path("MAPS/wood.PNG");
    const TextureCacheEntry* entry = textures.GetTexture(named, kTextureDraft);
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(textures.GetTexture(folder.Path("maps/Stone.PNG"), kTextureDraft), nullptr);

    // The frame listed the folder once: a file that comes later is found in the next frame.
    std::string failure;
    const std::string late = folder.Path("Maps/Late.png");
    EXPECT_EQ(textures.GetTexture(late, 0, &failure), nullptr);
    EXPECT_EQ(failure, "it cannot be found");
    WritePng("maps/late.png", {1, 1}, kGreen);
    // The file exists by now, yet the listing made earlier in the frame lacks it.
    EXPECT_EQ(textures.GetTexture(late, 0), nullptr);
    textures.EndFrame();
    EXPECT_NE(textures.GetTexture(late, 0), nullptr);

    // A file named with the wrong case is still seen to change.
    const auto touched = std::filesystem::last_write_time(wood) + std::chrono::seconds(1);
    std::filesystem::last_write_time(WritePng("maps/Wood.png", {1, 1}, kGreen), touched);
    // No EndFrame is needed between the write and this line: it is the first request for the file
    // in the new frame, so its time is checked again.
    EXPECT_TRUE(IsNear(FirstTexel(textures.GetTexture(named, kTextureDraft)), {0, 1, 0, 1}));
    EXPECT_TRUE(IsNear(FirstTexel(entry), {0, 1, 0, 1}));
}

TEST_F(TextureManagerTest, CompressesOnlyWhatItDoesNotReduce) {
    const struct {
        TextureSize size;
        TextureFlags flags;
        TextureSize uploaded;
        int format;
    } cases[] = {
        {{1000, 800}, kTextureDraft | kTextureCompress, {500, 400}, GL_RGBA8},
        {{1200, 200}, kTextureCompress, {600, 100}, GL_RGBA8},
        {{64, 32}, kTextureCompress, {64, 32}, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT},
    };
    // The first two are halved once, to fit 512 and 1024, and stay uncompressed though compression
    // was asked for. Only the third keeps its size and is compressed.
    for (const auto& c : cases) {
        TextureCacheEntry* entry = textures.GetTexture(WritePng("a.png", c.size, kGreen), c.flags);
        EXPECT_EQ(entry->imageSize, c.size);
        EXPECT_EQ(entry->uploadSize, c.uploaded);
        EXPECT_EQ(ReadTexture(entry->texture.Name()).width, c.uploaded.width);
        EXPECT_EQ(GetFormat(entry), c.format);
        EXPECT_TRUE(IsNear(FirstTexel(entry, 2), {0, 1, 0, 1}));
        textures.ReleaseTexture(entry);
    }
}

TEST_F(TextureManagerTest, StoresNormalMapsInTwoChannels) {
    // Red moves to alpha and green stays, while red and blue are filled with 255: {128, 64, 200}
    // is stored as {255, 64, 255, 128}. The blue of the file is lost.
    const std::string path = WritePng("n.png", {2, 2}, {128, 64, 200, 255});
    EXPECT_TRUE(IsNear(FirstTexel(textures.GetTexture(path, kTextureNormalMap)),
                       ToRgba(Texel{255, 64, 255, 128}.data())));
    // Read as a height map, the even picture has no slope, which gives the middle value 127 on
    // both axes.
    EXPECT_TRUE(IsNear(FirstTexel(textures.GetTexture(path, kTextureNormalMap | kTextureHeightMap)),
                       ToRgba(Texel{255, 127, 255, 127}.data())));
}

TEST_F(TextureManagerTest, LooksUpAPalette) {
    // A BMP file of one pixel, with index 1 into two colours.
    Bytes bmp(66);
    // The numbers are little-endian and all below 256, so their lowest byte is enough. The headers
    // take 14 + 40 bytes and the two colours 8, which puts the pixels at 62. Colour 1 starts at 58
    // in the order blue, green, red, so 255 at 60 makes it red; the pixel at 62 picks it, and
    // three bytes pad its row.
    const std::pair<int, uint8_t> fields[] = {{0, 'B'}, {1, 'M'}, {2, 66},   {10, 62},
                                              {14, 40}, {18, 1},  {22, 1},   {26, 1},
                                              {28, 8},  {46, 2},  {60, 255}, {62, 1}};
    for (const auto& [offset, value] : fields) bmp[offset] = value;
    EXPECT_TRUE(
        IsNear(FirstTexel(textures.GetTexture(folder.Write("a.bmp", bmp), 0)), {1, 0, 0, 1}));
}

TEST_F(TextureManagerTest, ProcessorAndDriverBuildTheSameMipLevels) {
    for (const bool isAti : {false, true}) {
        textures.SetOptions({.isAti = isAti});
        Picture picture(8, 4);
        // Texel (1, 0) of level 2 averages the 16 texels at x 4 to 7 and y 0 to 3, of which this
        // is the only one set. 16 becomes 16 / 16 = 1, NaN counts as 0, and infinity is cut to
        // 65504, the largest half float, which gives 65504 / 16 = 4094.
        picture.At(5, 1) = {16, NAN, INFINITY, 16};
        const GLTexture texture = textures.UploadRgbaFloat(picture.Data(), {8, 4});
        EXPECT_TRUE(IsNear(ReadTexture(texture.Name(), 2).At(1, 0), {1, 0, 4094, 1}));
        TextureCacheEntry* entry = textures.GetTexture(WritePng("a.png", {9, 5}, kGreen), 0);
        EXPECT_TRUE(IsNear(FirstTexel(entry, 2), {0, 1, 0, 1}));
        textures.ReleaseTexture(entry);
    }
}

TEST_F(TextureManagerTest, PrefersADdsFileBesideTheImageWhileALevelFits) {
    const std::string path = WritePng("a.png", {4, 4}, kRed);
    folder.Write("a.DDS", MakeDds(1024, 14));
    TextureCacheEntry* entry = textures.GetTexture(path, kTextureDraft);
    // The size is that of the DDS and not of the 4 x 4 PNG. Its first level is over the draft
    // limit, so the upload starts at the second, and level 9 of that is 512 >> 9 = 1 texel wide.
    EXPECT_EQ(entry->imageSize, (TextureSize{1024, 1024}));
    EXPECT_EQ(entry->uploadSize, (TextureSize{512, 512}));
    EXPECT_TRUE(IsNear(FirstTexel(entry, 9), {0, 0, 1, 1}));
    textures.ReleaseTexture(entry);

    folder.Write("a.DDS", MakeDds(1024, 1));
    EXPECT_TRUE(IsNear(FirstTexel(textures.GetTexture(path, kTextureDraft)), {1, 0, 0, 1}));
    // Without kTextureDraft the PNG is used too, even though a level of 1024 would fit there.
    EXPECT_TRUE(IsNear(FirstTexel(textures.GetTexture(path, 0)), {1, 0, 0, 1}));
}

TEST_F(TextureManagerTest, RefusesBrokenFiles) {
    const Bytes dds = MakeDds(8, 4);
    // The offsets fall in the magic number, the header size, the flags, the top bytes of height
    // and width, the pixel format's flags and the last letter of its code. Flipping all eight bits
    // changes the byte whatever it holds.
    for (const size_t offset : {0, 4, 9, 15, 19, 80, 87}) {
        Bytes broken = dds;
        broken[offset] ^= 0xFF;
        EXPECT_EQ(textures.GetTexture(folder.Write("a.dds", broken), 0), nullptr) << offset;
    }
    for (const char* name : {"b.dds", "b.png", "b.exr", "b.hdr", "b.jpg"}) {
        EXPECT_EQ(textures.GetTexture(folder.Path(name), 0), nullptr) << name;
        const std::string cut = folder.Write(name, std::span(dds).first(dds.size() - 1));
        if (!cut.ends_with(".jpg")) {
            EXPECT_EQ(textures.GetTexture(cut, 0), nullptr) << name;
        }
    }
    EXPECT_EQ(textures.GetTexture("", 0), nullptr);
}

TEST_F(TextureManagerTest, RefusesAFileCutWhileItIsRead) {
    const Bitmap noise = MakeNoise(256, 256);
    const std::pair<const char*, Bytes> files[] = {
        {"noise.jpg", EncodeJpeg(noise, 90)},
        {"noise.png", EncodePng(noise)},
        {"noise.exr", *ReadFile(WriteExr("noise.exr", noise, 1))},
        {"blue.dds", MakeDds(256, 1)},
    };
    for (const auto& [name, bytes] : files) {
        const std::string path = folder.Write(name, bytes);
        // The cut has to come while the load is under way: a JPEG that is already short when it is
        // opened is drawn as far as it goes, as a later test expects.
        const CutAfterMapping cut(path, bytes.size() / 2);
        EXPECT_EQ(textures.GetTexture(path, 0), nullptr) << name;
        // Without this check, a refusal for some other reason would pass for the one under test.
        EXPECT_TRUE(cut.Happened()) << name;
    }
}

TEST_F(TextureManagerTest, RefusesADdsFileThatHoldsFewerLevelsThanItCounts) {
    // 16 x 16 has five levels; a file may store more, of one block each, but must hold them.
    const auto claim = [](Bytes file, uint32_t levels) {
        std::memcpy(&file[28], &levels, sizeof levels);
        return file;
    };
    // MakeDds(16, 5) is 128 + 23 x 8 = 312 bytes, while nine levels need four more blocks, or 344
    // bytes. So the second file is four blocks short and the third one block, and the last count
    // would overflow a sum kept in 32 bits.
    const struct {
        Bytes file;
        bool usable;
    } cases[] = {
        {MakeDds(16, 9), true},
        {claim(MakeDds(16, 5), 9), false},
        {claim(MakeDds(16, 9), 10), false},
        {claim(MakeDds(16, 9), UINT32_MAX), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::optional<DdsImage> image = DdsImage::Parse(cases[i].file);
        EXPECT_EQ(image.has_value(), cases[i].usable) << i;
        if (image) {
            EXPECT_EQ(image->levels.size(), 5u);
        }
    }
}

TEST_F(TextureManagerTest, SaysWhichKindOfDdsFileIsNotRead) {
    // The header's pixel format: its flags, then its code, its bits and its masks.
    const auto withFormat = [](uint32_t flags, const char* code, std::vector<uint32_t> layout = {},
                               Bytes after = {}) {
        Bytes file = MakeDds(8, 1);
        // Bytes 80 to 87 hold the flags and the code, and the bit count and masks follow from 88,
        // so `layout` lists them in that order. `code` must point to four bytes, also when they
        // are all zero.
        std::memcpy(&file[80], &flags, sizeof flags);
        std::memcpy(&file[84], code, 4);
        std::memcpy(&file[88], layout.data(), layout.size() * sizeof(uint32_t));
        file.insert(file.begin() + 128, after.begin(), after.end());
        return file;
    };
    const uint32_t dx10[] = {10, 3, 0, 1, 0};
    const Bytes dx10Header(reinterpret_cast<const uint8_t*>(dx10),
                           reinterpret_cast<const uint8_t*>(std::end(dx10)));
    Bytes cut = MakeDds(8, 4);
    cut.pop_back();
    const struct {
        Bytes file;
        TextureFlags flags;
        const char* failure;
    } cases[] = {
        {withFormat(4, "DX10", {}, dx10Header), 0,
         "its DXGI format 10 (R16G16B16A16_FLOAT) is not read: save it as DXT1, DXT3 or DXT5, "
         "without a DX10 header"},
        {withFormat(0x41, "\0\0\0\0", {32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000}), 0,
         "it is an uncompressed DDS of 32 bits a pixel (A8R8G8B8), which is not read: save it as "
         "DXT1, DXT3 or DXT5"},
        {withFormat(4, "ATI2"), 0,
         "its four-character code \"ATI2\" is not read: save it as DXT1, DXT3 or DXT5"},
        {cut, 0, "it ends before the levels that its header counts: save it again"},
        {MakeDds(1024, 1), kTextureDraft,
         "none of its levels fits within the 512 pixels a side that the texture keeps: save it "
         "with mip levels"},
    };
    for (const auto& c : cases) {
        std::string failure;
        EXPECT_EQ(textures.GetTexture(folder.Write("a.dds", c.file), c.flags, &failure), nullptr);
        EXPECT_EQ(failure, c.failure);
    }

    // Beside a picture, it gives way to the picture, and says why in the log.
    const std::string path = WritePng("b.png", {4, 4}, kRed);
    // The same file was refused above when it stood alone; here it must not keep the picture from
    // loading.
    folder.Write("b.dds", cases[0].file);
    const LogCapture log;
    EXPECT_TRUE(IsNear(FirstTexel(textures.GetTexture(path, kTextureDraft)), {1, 0, 0, 1}));
    EXPECT_TRUE(log.Contains("b.dds passed over for the picture beside it: its DXGI format 10"))
        << log.Text();
}

TEST_F(TextureManagerTest, DecodesOnlyWhatALargeTextureKeeps) {
    // 33 KB of PNG that hold a gigabyte of pixels, of which the texture keeps 1024 x 1024.
    const std::string path = folder.Write("huge.png", MakeBlackPng(16384, 16384));
    TextureCacheEntry* entry = textures.GetTexture(path, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->imageSize, (TextureSize{16384, 16384}));
    EXPECT_EQ(entry->uploadSize, (TextureSize{1024, 1024}));
    textures.ReleaseTexture(entry);
}

TEST_F(TextureManagerTest, LeavesOutATextureWithALineThatSaysWhy) {
    const std::string huge = folder.Write("huge.png", MakeBlackPng(16384, 16384));
    const std::string missing = folder.Path("missing.jpg");
    const std::string damaged = folder.Write("damaged.hdr", std::string_view("#?RADIANCE\n"));
    const std::string layered = folder.Write("layered.psd", std::string_view("8BPS\0\1"));
    const std::string garbled = folder.Write("garbled.jpeg", std::string_view("JFIF"));

    // Even what is kept of it is past a budget that the variable sets.
    setenv("VOXTREL_IMAGE_MEMORY_MB", "2", /*overwrite=*/1);
    const LogCapture log;
    std::string failure;
    EXPECT_EQ(textures.GetTexture(huge, 0, &failure), nullptr);
    // Taken away right after the one request that needs it, so that the budget does not weigh on
    // later pictures. That request failed because 1024 x 1024 texels of 4 bytes are 4 MB.
    unsetenv("VOXTREL_IMAGE_MEMORY_MB");
    EXPECT_EQ(failure, "it needs 4 MB, more than the 2 MB that one picture may take");
    EXPECT_EQ(textures.GetTexture(missing, 0, &failure), nullptr);
    EXPECT_EQ(failure, "it cannot be found");
    // No text is asked for here, so the reason shows only in the log, which is checked at the end.
    EXPECT_EQ(textures.GetTexture(damaged, kTextureEnvironment), nullptr);
    EXPECT_EQ(textures.GetTexture(layered, 0, &failure), nullptr);
    EXPECT_EQ(failure,
              "files of its kind cannot be read; textures are read from .png .jpg .jpeg .bmp "
              ".gif .tif .tiff .tga .webp .exr .hdr .pic .dds files");
    EXPECT_EQ(textures.GetTexture(garbled, 0, &failure), nullptr);
    EXPECT_EQ(failure, "it cannot be read as a picture");

    // Every one is logged.
    EXPECT_TRUE(log.Contains("missing.jpg left out: it cannot be found")) << log.Text();
    EXPECT_TRUE(log.Contains("damaged.hdr left out: it ends inside its header")) << log.Text();
}

// A file that cannot be read at all says why in the system's words, and is not handed to a decoder
// as if it were empty.
TEST_F(TextureManagerTest, SaysWhatKeepsAFileFromBeingRead) {
    std::filesystem::create_directory(folder.Path("folder.png"));
    const std::string locked = WritePng("locked.png", {4, 4}, kRed);
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    std::vector<std::pair<std::string, std::string>> cases = {
        {folder.Path("folder.png"), "it is a folder"},
        {folder.Path("FOLDER.PNG"), "it is a folder"},
    };
    // The permission holds back any user but the system's own.
    if (geteuid() != 0) cases.emplace_back(locked, "Permission denied");
    for (const auto& [path, reason] : cases) {
        for (const TextureFlags flags : {0, kTextureEnvironment}) {
            std::string failure;
            EXPECT_EQ(textures.GetTexture(path, flags, &failure), nullptr) << path;
            EXPECT_EQ(failure, reason) << path;
        }
    }
}

// A picture whose file ends early is drawn as far as it goes, and the entry says what it lacks,
// also when a texture of it comes again from the disk cache of environments.
TEST_F(TextureManagerTest, DrawsAPictureThatEndsEarlyAndSaysSo) {
    const Bytes jpeg = EncodeJpeg(MakeNoise(256, 256), 90);
    const struct {
        std::string name;
        Bytes bytes;
        std::string damage;
    } cases[] = {
        {"whole.jpg", jpeg, ""},
        {"cut.jpg", Bytes(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2)),
         "its file ends early"},
        {"whole.hdr", MakeRadiance(16, 8, 8), ""},
        {"cut.hdr", MakeRadiance(16, 8, 3), "only 3 of its 8 rows can be read"},
    };
    for (const auto& [name, bytes, damage] : cases) {
        const std::string path = folder.Write(name, bytes);
        // The second environment request is the one that can be met from disk, so the damage has
        // to be stored along with the pixels.
        for (const TextureFlags flags : {0, kTextureEnvironment, kTextureEnvironment}) {
            TextureManager again({.sizeLevel = 0});
            TextureCacheEntry* entry = again.GetTexture(path, flags);
            ASSERT_NE(entry, nullptr) << name;
            EXPECT_EQ(entry->damage, damage) << name << " " << flags;
            again.ReleaseTexture(entry);
        }
    }
}

TEST_F(TextureManagerTest, DdsSamplesMatchTheirPictures) {
    SKIP_WITHOUT_SAMPLES();
    for (const std::string name : {"dxt1-rgb-4bbp-noalpha", "dxt3-argb-8bbp-explicitalpha",
                                   "dxt5-argb-8bbp-interpolatedalpha"}) {
        const std::string stem = SamplePath("images/dds/" + name + "_MipMaps-1");
        const TextureCacheEntry* dds = textures.GetTexture(stem + ".dds", 0);
        // Without kTextureDraft the PNG itself is read although a DDS of the same stem lies beside
        // it, so two separate files are compared.
        const TextureCacheEntry* png = textures.GetTexture(stem + ".png", 0);
        ASSERT_TRUE(dds && png) << name;
        ASSERT_EQ(dds->uploadSize, png->uploadSize);
        const Picture actual = ReadTexture(dds->texture.Name());
        const Picture expected = ReadTexture(png->texture.Name());
        for (size_t i = 0; i < actual.pixels.size(); ++i) {
            // The tolerance of 0.02 is about five steps of 255, which leaves room for decoders
            // that round differently.
            ASSERT_TRUE(IsNear(actual.pixels[i], expected.pixels[i], 0.02f)) << name << " " << i;
        }
    }
}

TEST_F(TextureManagerTest, FloatSamplesLoadFiniteAndSurviveBeingCut) {
    SKIP_WITHOUT_SAMPLES();
    for (const std::string name :
         {"exr/BrightRingsNanInf.exr", "exr/ColorCodedLevels.exr", "exr/WavyLinesLatLong.exr",
          "exr/t07.exr", "hdr/image1.hdr", "hdr/old-rle.hdr", "hdr/overexposed-gradient.hdr",
          "hdr/rgbr4x4.hdr", "hdr/scale.hdr"}) {
        const std::string path = SamplePath("images/" + name);
        TextureCacheEntry* entry = textures.GetTexture(path, 0);
        ASSERT_NE(entry, nullptr) << name;
        float sum = 0;
        // One NaN or infinity in a colour spoils the whole sum, so a single check at the end
        // covers all texels. The test against zero catches a picture that came out black.
        for (const Rgba& p : ReadTexture(entry->texture.Name()).pixels) sum += p[0] + p[1] + p[2];
        EXPECT_TRUE(std::isfinite(sum) && sum != 0) << name;

        const Bytes bytes = ReadBytes(path);
        // Half a file may load or be refused: nothing is expected of the result but that the call
        // returns.
        entry =
            textures.GetTexture(folder.Write(name, std::span(bytes).first(bytes.size() / 2)), 0);
        textures.ReleaseTexture(entry);
    }
}

/// How a prefiltered cube map is sampled, then every level that it uses, face after face, as the
/// driver keeps them.
Bytes ReadCubeLevels(uint32_t cube) {
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    Bytes bytes;
    for (const GLenum name : {GL_TEXTURE_BASE_LEVEL, GL_TEXTURE_MAX_LEVEL, GL_TEXTURE_MIN_FILTER,
                              GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_CUBE_MAP, name, &value);
        bytes.push_back(uint8_t(value));
    }
    GLint format = 0, side = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, GL_TEXTURE_INTERNAL_FORMAT,
                             &format);
    glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_POSITIVE_X, 0, GL_TEXTURE_WIDTH, &side);
    // Half floats are read as such, because bytes would cut off values above 1 and hide
    // differences. They take 8 bytes a texel instead of 4.
    const bool isHalf = format == GL_RGBA16F;
    for (int level = 0; level <= 6; ++level) {
        const size_t levelSide = size_t(std::max(side >> level, 1));
        for (int face = 0; face < 6; ++face) {
            // Rows of four-channel texels are multiples of 4 bytes, so the default pack alignment
            // adds no padding and this size is exact.
            Bytes pixels(levelSide * levelSide * (isHalf ? 8 : 4));
            glGetTexImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level, GL_RGBA,
                          isHalf ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, pixels.data());
            bytes.insert(bytes.end(), pixels.begin(), pixels.end());
        }
    }
    return bytes;
}

TEST_F(TextureManagerTest, AFilteredEnvironmentComesBackFromTheDiskCacheAsItWas) {
    const Bitmap noise = MakeNoise(64, 32);
    const std::string paths[] = {folder.Write("sky.png", EncodePng(noise)),
                                 WriteExr("sky.exr", noise, 4)};

    // Each manager stands for a run of its own, and opens the cache anew.
    const auto loadCube = [](const std::string& path, bool* fromCache) {
        const LogCapture log;
        TextureManager manager({.sizeLevel = 0});
        TextureCacheEntry* entry = manager.GetTexture(path, kTextureEnvironment);
        if (!entry) return Bytes();
        *fromCache = log.Contains("Environment from the cache");
        return ReadCubeLevels(entry->texture.Name());
    };
    for (const std::string& path : paths) {
        bool fromCache = true;
        const Bytes filtered = loadCube(path, &fromCache);
        // Two failed loads would both be empty and compare equal, hence the stop here.
        ASSERT_FALSE(filtered.empty()) << path;
        EXPECT_FALSE(fromCache) << path;
        EXPECT_EQ(loadCube(path, &fromCache), filtered) << path;
        EXPECT_TRUE(fromCache) << path;

        // A file that has been written since is filtered again.
        std::filesystem::last_write_time(
            path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
        // The pixels have not changed and give the same cube; the newer file time alone makes the
        // stored one unusable.
        EXPECT_EQ(loadCube(path, &fromCache), filtered) << path;
        EXPECT_FALSE(fromCache) << path;
    }
}

}  // namespace
}  // namespace voxtrel::test
