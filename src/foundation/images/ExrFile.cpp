#include "foundation/images/ExrFile.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfOutputFile.h>
#include <ImfRgbaFile.h>
#include <ImfStdIO.h>

#include <Iex.h>

#include <algorithm>
#include <cstring>
#include <span>

#include "foundation/files/Files.h"
#include "foundation/images/ExrLayout.h"

namespace voxtrel {
namespace {

constexpr const char* kChannelNames[FloatImage::kChannels] = {"R", "G", "B", "A"};

/// Rows are read a strip at a time, so that the half floats never take as much as the picture.
constexpr int kStripRows = 64;
constexpr size_t kHalfPixelBytes = sizeof(Imf::Rgba);
constexpr size_t kFloatPixelBytes = FloatImage::kChannels * sizeof(float);

/// The library's view of bytes in memory.
class MemoryStream final : public Imf::IStream {
public:
    explicit MemoryStream(ByteView bytes) : Imf::IStream("memory"), bytes_(bytes) {}

    bool read(char destination[], int count) override {
        if (count < 0 || uint64_t(count) > bytes_.size() - position_) {
            throw Iex::InputExc("The file ends early.");
        }
        std::memcpy(destination, bytes_.data() + position_, count);
        position_ += count;
        return position_ < bytes_.size();
    }
    uint64_t tellg() override { return position_; }
    void seekg(uint64_t position) override {
        position_ = std::min<uint64_t>(position, bytes_.size());
    }

private:
    ByteView bytes_;
    uint64_t position_ = 0;
};

FloatImage ReadDataWindow(Imf::RgbaInputFile& file) {
    const Imath::Box2i window = file.dataWindow();
    const int64_t width = int64_t{window.max.x} - window.min.x + 1;
    const int64_t height = int64_t{window.max.y} - window.min.y + 1;
    if (!IsPlausibleImageSize(width, height) || !file.isComplete()) return {};

    FloatImage image(static_cast<int>(width), static_cast<int>(height));
    std::vector<Imf::Rgba> halves(width * std::min<int64_t>(height, kStripRows));
    float* out = image.pixels.data();
    // Counted in 64 bits: a window may end at the largest row there is.
    for (int64_t top = window.min.y; top <= window.max.y; top += kStripRows) {
        const int bottom = int(std::min<int64_t>(window.max.y, top + kStripRows - 1));
        const Imath::Box2i strip({window.min.x, int(top)}, {window.max.x, bottom});
        file.setFrameBuffer(Imf::ComputeBasePointer(halves.data(), strip), 1, width);
        file.readPixels(int(top), bottom);
        for (const Imf::Rgba& pixel : std::span(halves).first(width * (bottom - top + 1))) {
            for (const float channel : {pixel.r, pixel.g, pixel.b, pixel.a}) *out++ = channel;
        }
    }
    return image;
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

}  // namespace

FloatImage LoadExr(std::string_view path) {
    ImageBudget budget;
    return LoadExr(path, budget);
}

FloatImage LoadExr(std::string_view path, ImageBudget& budget) {
    if (!IsRegularFile(path)) return {};
    const std::optional<std::vector<uint8_t>> bytes = ReadFile(path);
    return bytes ? DecodeExr(*bytes, budget) : FloatImage();
}

FloatImage DecodeExr(ByteView bytes, ImageBudget& budget) {
    // The library trusts the sizes that a header states, so they are checked first.
    const std::optional<ExrLayout> layout = ReadExrLayout(bytes);
    if (!layout || !IsPlausibleImageSize(layout->width, layout->height)) return {};
    // The floats, a strip of halves, and the library's buffers for a chunk and its decompression.
    const double pixels = double(layout->width) * double(layout->height);
    const double stripPixels =
        double(layout->width) * std::min<int64_t>(layout->height, kStripRows);
    const double needed =
        pixels * kFloatPixelBytes + stripPixels * kHalfPixelBytes + 2 * layout->ChunkBytes();
    if (!budget.Allows(needed < double(UINT64_MAX) ? uint64_t(needed) : UINT64_MAX)) return {};
    try {
        MemoryStream stream(bytes);
        Imf::RgbaInputFile file(stream);
        return ReadDataWindow(file);
    } catch (const std::exception&) {
        return {};
    }
}

std::pair<int, int> ReadExrSize(std::string_view path) {
    if (!IsRegularFile(path)) return {};
    try {
        // Opening reads the header; the pixels stay on disk.
        const Imf::RgbaInputFile file(ResolveFileCase(path).c_str());
        const Imath::Box2i window = file.dataWindow();
        const int64_t width = int64_t{window.max.x} - window.min.x + 1;
        const int64_t height = int64_t{window.max.y} - window.min.y + 1;
        if (!IsPlausibleImageSize(width, height)) return {};
        return {int(width), int(height)};
    } catch (const std::exception&) {
        return {};
    }
}

bool SaveExr(std::string_view path, const FloatImage& image) {
    try {
        return SaveFile(path, Encode(image));
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace voxtrel
