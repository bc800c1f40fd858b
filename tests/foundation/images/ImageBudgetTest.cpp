// Decoders weigh a picture's claim against its bytes and against the budget before they allocate.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "foundation/images/ExrFile.h"
#include "foundation/images/ExrLayout.h"
#include "foundation/images/HdrImage.h"
#include "foundation/images/JpegFile.h"
#include "foundation/images/PngFile.h"
#include "platform/image/ImageCodecs.h"
#include "support/CraftedImages.h"
#include "support/TestFiles.h"

namespace voxtrel {
namespace {

constexpr uint8_t kNoCompression = 0;
constexpr uint8_t kDeflate = 3;
constexpr size_t kKiB = 1024;
/// A budget smaller than that of any machine that these tests run on.
constexpr uint64_t kSmallBudget = uint64_t{768} << 20;

TEST(ImageBudget, PngClaimsAreWeighed) {
    // 33 KB that hold a gigabyte of pixels: past the budget, unless only a part of them is kept.
    const std::vector<uint8_t> huge = test::MakeBlackPng(16384, 16384);
    ImageBudget budget(kSmallBudget);
    EXPECT_TRUE(DecodePng(huge, budget).IsEmpty());
    EXPECT_TRUE(budget.Refused());
    EXPECT_GE(budget.RefusedNeed(), uint64_t{1} << 30);
    ImageBudget kept(kSmallBudget, 2048);
    const Bitmap reduced = DecodePng(huge, kept);
    EXPECT_EQ(reduced.width, 2048);
    EXPECT_EQ(reduced.height, 2048);
    EXPECT_EQ(kept.FileWidth(), 16384);

    // The same bytes cannot hold that many pixels of four 8-bit channels, whatever the budget.
    ImageBudget ample(uint64_t{8} << 30);
    EXPECT_TRUE(DecodePng(test::MakeBlackPng(16384, 16384, 8, 6), ample).IsEmpty());
    EXPECT_EQ(ample.RefusedNeed(), 0u);
    EXPECT_EQ(ample.Reason(), platform::kClaimPastTheBytes);

    // A picture within both still decodes, and a budget an inch too small refuses it.
    const Bitmap small = DecodePng(test::MakeBlackPng(300, 200));
    EXPECT_EQ(small.width, 300);
    EXPECT_EQ(small.pixels[3], 255);
    ImageBudget tight(300 * 200 * 4 - 1);
    EXPECT_TRUE(DecodePng(test::MakeBlackPng(300, 200), tight).IsEmpty());
    EXPECT_TRUE(tight.Refused());
}

/// The most address space that the process has held so far, which an allocation raises even when
/// nothing touches it.
uint64_t PeakAddressSpace() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmPeak:")) return std::stoull(line.substr(7)) * kKiB;
    }
    return 0;
}

/// How far `run` raises that mark. Any earlier test may have raised this process's mark higher
/// already, so `run` runs in a child, whose mark starts at the address space it inherits.
uint64_t PeakAddressSpaceTakenBy(const std::function<void()>& run) {
    std::array<int, 2> pipe;
    if (::pipe(pipe.data()) != 0) return UINT64_MAX;
    const pid_t child = fork();
    if (child == 0) {
        const uint64_t before = PeakAddressSpace();
        run();
        const uint64_t taken = PeakAddressSpace() - before;
        _exit(write(pipe[1], &taken, sizeof taken) == sizeof taken ? 0 : 1);
    }
    close(pipe[1]);
    uint64_t taken = UINT64_MAX;
    if (child < 0 || read(pipe[0], &taken, sizeof taken) != sizeof taken) taken = UINT64_MAX;
    close(pipe[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return taken;
}

TEST(ImageBudget, PngChunksMustLieWithinTheFile) {
    // Found by fuzzing: 37 KB with a text chunk that claimed 1.6 GB, which the library allocated
    // before it found that the file ends first.
    std::vector<uint8_t> file = test::MakeBlackPng(8, 8);
    constexpr size_t kAfterHeader = 8 + 25;
    const std::vector<uint8_t> text = {0x60, 0, 0, 0, 't', 'E', 'X', 't', 'a', 0, 'b'};
    file.insert(file.begin() + kAfterHeader, text.begin(), text.end());

    EXPECT_TRUE(DecodePng(file).IsEmpty());
    EXPECT_LT(PeakAddressSpaceTakenBy([&] { DecodePng(file); }), uint64_t{256} << 20);
}

TEST(ImageBudget, ExrClaimsAreWeighedBeforeTheLibrarySeesThem) {
    // 2 MB of deflated halves can hold 16384 x 16384, but as floats it needs 4 GB.
    ImageBudget budget(kSmallBudget);
    const auto zipped = test::MakeExrFile(16384, 16384, kDeflate, 2048 * kKiB);
    EXPECT_TRUE(DecodeExr(zipped, budget).IsEmpty());
    EXPECT_TRUE(budget.Refused());

    // Uncompressed, the same claim needs 2 GB of file; and every line needs its offset.
    for (const auto& file : {test::MakeExrFile(16384, 16384, kNoCompression, 2048 * kKiB),
                             test::MakeExrFile(1, 1 << 20, kDeflate, 64 * kKiB)}) {
        ImageBudget ample(uint64_t{64} << 30);
        EXPECT_TRUE(DecodeExr(file, ample).IsEmpty());
        EXPECT_EQ(ample.Reason(), platform::kClaimPastTheBytes);
        EXPECT_EQ(ample.RefusedNeed(), 0u);
    }
}

/// How far `run` raises this process's resident memory above what it held before.
uint64_t PeakResidentTakenBy(const std::function<void()>& run) {
    const auto read = [](std::string_view field) -> uint64_t {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with(field)) return std::stoull(line.substr(field.size())) * kKiB;
        }
        return uint64_t{0};
    };
    // Sets the peak to what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const uint64_t before = read("VmRSS:");
    run();
    return read("VmHWM:") - before;
}

TEST(ImageBudget, ExrBuffersAreWeighedForEveryThread) {
    // Sixteen chunks of 16 rows of 32768 float pixels, 8 MB each, for which the library keeps a
    // buffer on every thread that it is given: fewer threads decode it within the budget.
    const test::TempFolder folder;
    const std::string path = folder.Path("wide.exr");
    ASSERT_TRUE(SaveExr(path, FloatImage(32768, 256)));
    constexpr uint64_t kBudget = uint64_t{160} << 20;
    ImageBudget budget(kBudget, 2048);
    const uint64_t taken =
        PeakResidentTakenBy([&] { EXPECT_EQ(LoadExr(path, budget).width, 16384); });
    EXPECT_LT(taken, kBudget);
}

TEST(ImageBudget, ExrTilesAreWeighedWhateverTheWindow) {
    // Found by fuzzing: a 512 x 512 picture in tiles of 64 x 2490432, for each of which the
    // library allocated 1.3 GB before it read a pixel.
    const std::vector<uint8_t> tiles = {64, 0, 0, 0, 0x40, 0x00, 0x26, 0x00, 0};
    constexpr uint8_t kPxr24 = 5;
    const auto file =
        test::MakeExrFile(512, 512, kPxr24, 64 * kKiB, {{"tiles", "tiledesc", tiles}});
    ASSERT_TRUE(ReadExrLayout(file));
    ImageBudget budget(kSmallBudget);
    EXPECT_TRUE(DecodeExr(file, budget).IsEmpty());
    EXPECT_TRUE(budget.Refused());
    EXPECT_GT(budget.RefusedNeed(), uint64_t{2} << 30);
}

TEST(ImageBudget, ExrAttributesMustLieWithinTheFile) {
    // The library once allocated 1.6 GB for an attribute that claimed it, in a file of 400 bytes.
    const auto file =
        test::MakeExrFile(8, 8, kNoCompression, 0, {{"comments", "string", {}, 0x60000000}});
    EXPECT_FALSE(ReadExrLayout(file));
    ImageBudget budget;
    EXPECT_TRUE(DecodeExr(file, budget).IsEmpty());

    // Found by fuzzing: the library reads a channel list, or a float, by its type and not by its
    // stated size, and then the rest of the header out of step with us.
    const std::vector<uint8_t> oneChannel = {'A', 0, 1, 0, 0, 0, 0, 0, 0, 0,
                                             1,   0, 0, 0, 1, 0, 0, 0, 0};
    const test::ExrAttribute outOfStep[] = {
        {"disp", "chlist", oneChannel, 10},
        {"aspect", "float", {0, 0, 0x80, 0x3f, 0, 0, 0, 0}},
        {"preview", "preview", {2, 0, 0, 0, 2, 0, 0, 0, 1, 2, 3}},
    };
    for (const test::ExrAttribute& attribute : outOfStep) {
        EXPECT_FALSE(ReadExrLayout(test::MakeExrFile(8, 8, kNoCompression, 4096, {attribute})))
            << attribute.name;
    }
    EXPECT_TRUE(ReadExrLayout(
        test::MakeExrFile(8, 8, kNoCompression, 4096, {{"disp", "chlist", oneChannel}})));

    // A sound header is read, and no prefix of a file that just holds its claim.
    const size_t headerSize = test::MakeExrFile(8, 8, kNoCompression, 0).size();
    const size_t offsetsAndPixels = 8 * (8 + 8) + 8 * 8 * 8;
    const auto sound = test::MakeExrFile(8, 8, kNoCompression, headerSize + offsetsAndPixels);
    const std::optional<ExrLayout> layout = ReadExrLayout(sound);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->width, 8);
    EXPECT_EQ(layout->bytesPerPixel, 8);
    EXPECT_EQ(layout->CountChunks(), 8);
    EXPECT_EQ(layout->headersEnd, headerSize);
    for (size_t size = 0; size < sound.size(); ++size) {
        EXPECT_FALSE(ReadExrLayout(std::span(sound).first(size))) << size;
    }
}

TEST(ImageBudget, SystemDecodersAskBeforeDecoding) {
    Bitmap picture(64, 32);
    picture.MakeOpaque();
    const std::vector<uint8_t> jpeg = EncodeJpeg(picture, 90);
    EXPECT_EQ(platform::DecodeImage(jpeg).width, 64);
    platform::ImageBudget tight(64 * 32);
    EXPECT_TRUE(platform::DecodeImage(jpeg, tight).IsEmpty());
    EXPECT_TRUE(tight.Refused());
}

/// A Radiance picture 70000 pixels wide, of one grey: each row is a pixel and repeats of it in the
/// old encoding, 16 bytes in all. Zeros after the rows fill the file to `fileSize`.
std::vector<uint8_t> MakeRepeatedRadiance(int height, size_t fileSize) {
    const std::string header = "#?RADIANCE\n\n-Y " + std::to_string(height) + " +X 70000\n";
    std::vector<uint8_t> file(header.begin(), header.end());
    const std::vector<uint8_t> row = {128, 128, 128, 129, 1, 1, 1, 111, 1, 1, 1, 17, 1, 1, 1, 1};
    for (int y = 0; y < height; ++y) file.insert(file.end(), row.begin(), row.end());
    file.resize(std::max(file.size(), fileSize));
    return file;
}

template <class Image>
std::pair<int, int> SizeOf(const Image& image) {
    return {image.width, image.height};
}

TEST(ImageBudget, LargePicturesAreHeldOnlyByTheirBytesAndTheBudget) {
    // More pixels than 16384 x 16384, and sides of more than 65536 or a million: each is kept at
    // 2048 a side, as far as its short side lets it be halved.
    const test::TempFolder folder;
    const std::string exr = folder.Path("strip.exr");
    ASSERT_TRUE(SaveExr(exr, FloatImage(70000, 2)));
    using Decode = std::function<std::pair<int, int>(ImageBudget&)>;
    const struct {
        const char* name;
        Decode decode;
        std::pair<int, int> kept;
    } cases[] = {
        {"PNG",
         [](ImageBudget& budget) {
             return SizeOf(DecodePng(test::MakeBlackPng(16386, 16386), budget));
         },
         {2048, 2048}},
        {"wide PNG",
         [](ImageBudget& budget) {
             return SizeOf(DecodePng(test::MakeBlackPng(1100000, 8), budget));
         },
         {1100000, 8}},
        {"Radiance",
         [](ImageBudget& budget) {
             HdrImage image;
             image.Decode(MakeRepeatedRadiance(200, 16 << 10), budget);
             return SizeOf(image);
         },
         {35000, 100}},
        {"OpenEXR", [&](ImageBudget& budget) { return SizeOf(LoadExr(exr, budget)); }, {70000, 2}},
    };
    for (const auto& c : cases) {
        ImageBudget budget(platform::GetImageMemoryBudget(), 2048);
        EXPECT_EQ(c.decode(budget), c.kept) << c.name;
        EXPECT_FALSE(budget.Refused()) << c.name;
    }
    // The Radiance rows hold that claim only in enough bytes.
    ImageBudget budget;
    EXPECT_FALSE(HdrImage().Decode(MakeRepeatedRadiance(200, 0), budget));
    EXPECT_EQ(budget.Reason(), platform::kClaimPastTheBytes);
}

}  // namespace
}  // namespace voxtrel
