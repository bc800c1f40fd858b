#include "foundation/images/ExrFile.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfOutputFile.h>
#include <ImfRgbaFile.h>
#include <ImfStdIO.h>
#include <ImfThreading.h>

#include <Iex.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <span>

#include "foundation/files/Files.h"
#include "foundation/images/ExrChunkReader.h"
#include "foundation/images/ExrLayout.h"
#include "platform/image/ImageReducer.h"
#include "platform/system/MappedFile.h"
#include "platform/system/Process.h"

namespace voxtrel {
namespace {

constexpr const char* kChannelNames[FloatImage::kChannels] = {"R", "G", "B", "A"};
constexpr std::string_view kUndecodable = "it cannot be decoded: ";

/// Rows are read a strip at a time, so that the half floats never take as much as the picture.
constexpr int kStripRows = 64;
constexpr size_t kHalfPixelBytes = sizeof(Imf::Rgba);
constexpr size_t kFloatPixelBytes = FloatImage::kChannels * sizeof(float);

/// The library's view of bytes in memory. It reads under a lock of its own.
class MemoryStream final : public Imf::IStream {
public:
    MemoryStream(ByteView bytes, const ReadUpTo& readUpTo)
        : Imf::IStream("memory"), bytes_(bytes), readUpTo_(readUpTo) {}

    bool read(char destination[], int count) override {
        if (count < 0 || uint64_t(count) > bytes_.size() - position_) {
            throw Iex::InputExc("The file ends early.");
        }
        std::memcpy(destination, bytes_.data() + position_, count);
        position_ += count;
        readUpTo_(position_);
        return position_ < bytes_.size();
    }
    uint64_t tellg() override { return position_; }
    void seekg(uint64_t position) override {
        position_ = std::min<uint64_t>(position, bytes_.size());
    }

private:
    ByteView bytes_;
    const ReadUpTo& readUpTo_;
    uint64_t position_ = 0;
};

/// The library decodes a chunk in each of its buffers, two for each of the threads that it is
/// given through its RGBA interface, and one through its core. A buffer holds the chunk as stored,
/// as decoded, and what the decompression keeps besides.
constexpr double kChunksPerBuffer = 3;
constexpr int kBuffersPerThread = 2;

/// What each thread takes: its buffers and, for lines, the floats of its chunk in the band.
double ThreadBytes(const ExrLayout& layout) {
    const double band = layout.tiled ? 0 : layout.ChunkPixels() * kFloatPixelBytes;
    return kBuffersPerThread * kChunksPerBuffer * layout.ChunkBytes() + band;
}

/// As many threads as there are processors, or fewer where their buffers would take the picture
/// past the budget; 0 leaves the work to the caller's thread, which takes as much as one.
int CountThreadsWithin(const ImageBudget& budget, double otherBytes, double threadBytes) {
    int threads = platform::GetProcessorCount();
    while (threads > 0 && otherBytes + threads * threadBytes > double(budget.Bytes())) --threads;
    return threads;
}

/// The strips of the data window, each row reduced as it comes.
FloatImage ReadDataWindow(Imf::RgbaInputFile& file, int halvings) {
    const Imath::Box2i window = file.dataWindow();
    const int64_t width = int64_t{window.max.x} - window.min.x + 1;
    const int64_t height = int64_t{window.max.y} - window.min.y + 1;
    if (!IsPlausibleImageSize(width, height) || !file.isComplete()) return {};

    platform::ImageReducer<float> reducer(int(width), int(height), halvings);
    std::vector<Imf::Rgba> halves(width * std::min<int64_t>(height, kStripRows));
    // Counted in 64 bits: a window may end at the largest row there is.
    for (int64_t top = window.min.y; top <= window.max.y && !reducer.IsFull(); top += kStripRows) {
        const int bottom = int(std::min<int64_t>(window.max.y, top + kStripRows - 1));
        const Imath::Box2i strip({window.min.x, int(top)}, {window.max.x, bottom});
        file.setFrameBuffer(Imf::ComputeBasePointer(halves.data(), strip), 1, width);
        file.readPixels(int(top), bottom);
        for (int64_t row = 0; row <= bottom - top; ++row) {
            float* out = reducer.Row().data();
            for (const Imf::Rgba& pixel : std::span(halves).subspan(row * width, width)) {
                for (const float channel : {pixel.r, pixel.g, pixel.b, pixel.a}) *out++ = channel;
            }
            reducer.AddRow();
        }
    }
    return platform::TakeImage<FloatImage>(reducer);
}

/// The library's own walls behind ours, before it reads a header; and its threads, which
/// decompress the chunks of a strip side by side.
void SetUpTheLibrary() {
    [[maybe_unused]] static const bool done = [] {
        Imf::Header::setMaxImageSize(int(platform::kLongestImageSide),
                                     int(platform::kLongestImageSide));
        Imf::Header::setMaxTileSize(int(platform::kLongestImageSide),
                                    int(platform::kLongestImageSide));
        Imf::setGlobalThreadCount(platform::GetProcessorCount());
        return true;
    }();
}

std::string Encode(const FloatImage& image) {
    constexpr size_t kPixelBytes = FloatImage::kChannels * sizeof(float);
    Imf::Header header(image.width, image.height);
    Imf::FrameBuffer frame;
    for (int channel = 0; channel < FloatImage::kChannels; ++channel) {
        header.channels().insert(kChannelNames[channel], Imf::Channel(Imf::FLOAT));
        frame.insert(kChannelNames[channel],
                     Imf::Slice::Make(Imf::FLOAT, image.pixels.data() + channel,
                                      header.dataWindow(), kPixelBytes, kPixelBytes * image.width));
    }

    Imf::StdOSStream stream;
    {
        // The table of line offsets is written when the file object goes.
        Imf::OutputFile file(stream, header);
        file.setFrameBuffer(frame);
        file.writePixels(image.height);
    }
    return stream.str();
}

FloatImage Decode(ByteView bytes, ImageBudget& budget, const ReadUpTo& readUpTo) {
    // The library trusts the sizes that a header states, so they are checked first.
    std::string refusal;
    const std::optional<ExrLayout> layout = ReadExrLayout(bytes, refusal);
    if (!layout) {
        budget.Refuse(std::move(refusal));
        return {};
    }
    // A strip of halves or a band of a row of tiles, the rows of the reduction and the kept
    // picture, beside what each thread takes.
    const int64_t width = layout->width, height = layout->height;
    const double stripBytes =
        std::max(double(width) * std::min<int64_t>(height, kStripRows) * kHalfPixelBytes,
                 layout->tiled ? double(width) * double(layout->ChunkRows()) * kFloatPixelBytes
                               : double(kExrBandPixels) * kFloatPixelBytes);
    const int halvings = platform::CountHalvings(width, height, budget.KeptSide());
    const double reductionBytes = halvings > 0 ? 4 * double(width) * kFloatPixelBytes : 0;
    const double keptBytes =
        double(platform::WeighPicture(width >> halvings, height >> halvings, kFloatPixelBytes));
    const double threadBytes = ThreadBytes(*layout);
    const int threads =
        CountThreadsWithin(budget, keptBytes + stripBytes + reductionBytes, threadBytes);
    if (!budget.AllowsPicture(width, height, kFloatPixelBytes,
                              stripBytes + reductionBytes + std::max(threads, 1) * threadBytes)) {
        return {};
    }
    try {
        std::string failure;
        std::optional<FloatImage> image =
            ReadExrChunks(bytes, budget.Halvings(), threads, readUpTo, failure);
        if (!failure.empty()) budget.Refuse(std::string(kUndecodable) + failure);
        if (image) return std::move(*image);
        // Chroma, sampled channels and the lossy compressions, which the RGBA interface reads.
        SetUpTheLibrary();
        MemoryStream stream(bytes, readUpTo);
        Imf::RgbaInputFile file(stream, threads);
        return ReadDataWindow(file, budget.Halvings());
    } catch (const std::bad_alloc&) {
        budget.Refuse(platform::kNoMemoryForPicture);
        return {};
    } catch (const std::exception& error) {
        budget.Refuse(std::string(kUndecodable) + error.what());
        return {};
    }
}

}  // namespace

FloatImage LoadExr(std::string_view path) {
    ImageBudget budget;
    return LoadExr(path, budget);
}

FloatImage LoadExr(std::string_view path, ImageBudget& budget) {
    // The chunks are read in the order of their rows, and mostly of their places in the file, so
    // that the pages behind them can go: a page that is wanted again is read again.
    platform::MappedFile file(path, platform::MappedFile::Mode::Read);
    const auto forget = [&file](size_t offset) { file.ForgetBefore(offset); };
    FloatImage image = Decode(file.Bytes(), budget, forget);
    return file.IsIntact() ? std::move(image) : FloatImage();
}

FloatImage DecodeExr(ByteView bytes, ImageBudget& budget) {
    return Decode(bytes, budget, [](size_t) {});
}

std::pair<int, int> ReadExrSize(std::string_view path) {
    // The headers are checked as for decoding, and need nothing of the library.
    const std::optional<ExrLayout> layout =
        platform::ReadMappedFile(path, [](ByteView bytes) { return ReadExrLayout(bytes); });
    if (!layout) return {};
    return {int(layout->width), int(layout->height)};
}

bool SaveExr(std::string_view path, const FloatImage& image) {
    try {
        return SaveFile(path, Encode(image));
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace voxtrel
