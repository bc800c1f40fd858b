#include "platform/image/ImageCodecs.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cstring>

namespace voxtrel::platform {
namespace {

/// Room for a texture of 16384 x 16384. Qt's own limit refuses an 8K environment map.
constexpr int kAllocationLimitMiB = 1025;

Bitmap ToBitmap(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGBA8888);
    Bitmap bitmap(image.width(), image.height());
    for (int y = 0; y < bitmap.height; ++y) {
        std::memcpy(bitmap.Pixel(0, y), image.constScanLine(y), bitmap.RowBytes());
    }
    return bitmap;
}

QImage Read(std::span<const uint8_t> bytes, const QByteArray& format) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    return QImageReader(&buffer, format).read();
}

}  // namespace

Bitmap DecodeImage(std::span<const uint8_t> bytes) {
    [[maybe_unused]] static const bool limitSet =
        (QImageReader::setAllocationLimit(kAllocationLimitMiB), true);
    if (bytes.empty()) return {};
    const QImage image = Read(bytes, {});
    // A TGA file has no signature to be recognised by.
    return ToBitmap(image.isNull() ? Read(bytes, "tga") : image);
}

Bitmap ScaleImage(const Bitmap& source, int width, int height) {
    if (source.IsEmpty() || width <= 0 || height <= 0) return {};
    const QImage image(source.pixels.data(), source.width, source.height, QImage::Format_RGBA8888);
    return ToBitmap(image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace voxtrel::platform
