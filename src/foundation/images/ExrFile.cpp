#include "foundation/images/ExrFile.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfOutputFile.h>
#include <ImfRgbaFile.h>
#include <ImfStdIO.h>

#include "foundation/files/Files.h"

namespace voxtrel {
namespace {

constexpr const char* kChannelNames[FloatImage::kChannels] = {"R", "G", "B", "A"};

FloatImage ReadDataWindow(Imf::RgbaInputFile& file) {
    const Imath::Box2i window = file.dataWindow();
    const int64_t width = int64_t{window.max.x} - window.min.x + 1;
    const int64_t height = int64_t{window.max.y} - window.min.y + 1;
    if (!IsPlausibleImageSize(width, height) || !file.isComplete()) return {};

    std::vector<Imf::Rgba> halves(width * height);
    file.setFrameBuffer(Imf::ComputeBasePointer(halves.data(), window), 1, width);
    file.readPixels(window.min.y, window.max.y);

    FloatImage image(static_cast<int>(width), static_cast<int>(height));
    float* out = image.pixels.data();
    for (const Imf::Rgba& pixel : halves) {
        for (const float channel : {pixel.r, pixel.g, pixel.b, pixel.a}) *out++ = channel;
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
    if (!IsRegularFile(path)) return {};
    try {
        Imf::RgbaInputFile file(ResolveFileCase(path).c_str());
        return ReadDataWindow(file);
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
