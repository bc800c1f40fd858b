#include "platform/image/ImageCodecs.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cstring>

namespace voxtrel::platform {
namespace {

/// Room for a texture of 16384 x 16384. Qt's own limit refuses an 8K environment map.
constexpr int kAllocationLimitMiB = 1025;

Bitmap ToBitmap(QImage image) {
    // In place where the depth allows, so that no third copy is made.
    image.convertTo(QImage::Format_RGBA8888);
    Bitmap bitmap(image.width(), image.height());
    for (int y = 0; y < bitmap.height; ++y) {
        std::memcpy(bitmap.Pixel(0, y), image.constScanLine(y), bitmap.RowBytes());
    }
    return bitmap;
}

/// The decoder's picture and our copy of it, at four bytes a pixel or fewer.
constexpr uint64_t kBytesPerPixel = 2 * Bitmap::kChannels;

QImage Read(std::span<const uint8_t> bytes, const QByteArray& format, ImageBudget& budget) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, format);
    // The header gives the size; a reader that cannot tell it is held by Qt's own limit.
    if (const QSize size = reader.size(); size.isValid()) {
        const uint64_t pixels = uint64_t(size.width()) * uint64_t(size.height());
        if (!budget.Allows(pixels * kBytesPerPixel)) return {};
    }
    return reader.read();
}

}  // namespace

Bitmap DecodeImage(std::span<const uint8_t> bytes) {
    ImageBudget budget;
    return DecodeImage(bytes, budget);
}

Bitmap DecodeImage(std::span<const uint8_t> bytes, ImageBudget& budget) {
    [[maybe_unused]] static const bool limitSet =
        (QImageReader::setAllocationLimit(kAllocationLimitMiB), true);
    if (bytes.empty()) return {};
    QImage image = Read(bytes, {}, budget);
    if (budget.Refused()) return {};
    // A TGA file has no signature to be recognised by.
    return ToBitmap(image.isNull() ? Read(bytes, "tga", budget) : std::move(image));
}

Bitmap ScaleImage(const Bitmap& source, int width, int height) {
    if (source.IsEmpty() || width <= 0 || height <= 0) return {};
    const QImage image(source.pixels.data(), source.width, source.height, QImage::Format_RGBA8888);
    return ToBitmap(image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace voxtrel::platform
