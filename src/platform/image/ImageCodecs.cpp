#include "platform/image/ImageCodecs.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/image/CutImages.h"
#include "platform/image/ImageReducer.h"
#include "platform/image/JpegDecoder.h"
#include "platform/image/QtMessages.h"
#include "platform/image/TiffDecoder.h"

namespace voxtrel::platform {
namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;

/// Qt's own limit holds for the readers that cannot tell a size before they decode: the budget of
/// one picture. Its default would refuse an 8K environment.
void SetQtAllocationLimit() {
    [[maybe_unused]] static const bool limitSet = [] {
        QImageReader::setAllocationLimit(
            int(std::min<uint64_t>(GetImageMemoryBudget() / kMiB, INT_MAX)));
        return true;
    }();
}

/// Reduced to the budget's kept size, row by row. Rows outside `drawn` are left empty.
Bitmap ToBitmap(QImage image, int halvings, RowRange drawn) {
    // In place where the depth allows, so that no third copy is made.
    image.convertTo(QImage::Format_RGBA8888);
    ImageReducer<uint8_t> reducer(image.width(), image.height(), halvings);
    const size_t rowBytes = size_t(image.width()) * Bitmap::kChannels;
    for (int y = 0; y < image.height() && !reducer.IsFull(); ++y) {
        const std::span<uint8_t> row = reducer.Row();
        if (y >= drawn.first && y < drawn.end) {
            std::copy_n(image.constScanLine(y), rowBytes, row.data());
        } else {
            std::fill_n(row.data(), rowBytes, 0);
        }
        reducer.AddRow();
    }
    return TakeImage<Bitmap>(reducer);
}

Bitmap ToBitmap(const QImage& image, int halvings) {
    return ToBitmap(image, halvings, {0, image.height()});
}

/// What the system's codecs decode a picture into, before it is made 8-bit RGBA: four bytes a
/// pixel, or the floats of RGBA for a TIFF that libtiff cannot give as bytes, and their conversion.
constexpr double kDecodedPixelBytes = Bitmap::kChannels;
constexpr double kDecodedFloatPixelBytes = 4 * sizeof(float) + Bitmap::kChannels;

/// Empty when the codecs cannot decode it: then `undecodable` says why, where a codec knew the
/// format, and is else left as it was.
Bitmap Read(std::span<const uint8_t> bytes, const QByteArray& format, ImageBudget& budget,
            std::string& undecodable, double decodedPixelBytes = kDecodedPixelBytes) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, format);
    // The header gives the size; a reader that cannot tell it is held by Qt's own limit. The
    // decoder's picture is whole, and is copied into the kept one.
    const QSize size = reader.size();
    if (size.isValid() &&
        (!budget.AllowsSize(size.width(), size.height()) ||
         !budget.AllowsPicture(size.width(), size.height(), Bitmap::kChannels,
                               double(size.width()) * size.height() * decodedPixelBytes))) {
        return {};
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        // That no codec knows the format, the caller says; a codec that knows it says what is
        // wrong with the file.
        if (reader.error() == QImageReader::InvalidDataError) {
            undecodable = "it cannot be decoded: " + reader.errorString().toStdString();
        }
        return {};
    }
    // Only decoding told the size, which the reduction needs; the picture has been weighed by Qt.
    if (!size.isValid()) budget.AllowsPicture(image.width(), image.height(), 0);
    const std::optional<RowRange> drawn = FindRowsOfCutFile(bytes, image.height());
    if (drawn) budget.NoteDamage(kFileEndsEarly);
    return ToBitmap(image, budget.Halvings(), drawn.value_or(RowRange{0, image.height()}));
}

}  // namespace

Bitmap DecodeImage(std::span<const uint8_t> bytes) {
    ImageBudget budget;
    return DecodeImage(bytes, budget);
}

Bitmap DecodeImage(std::span<const uint8_t> bytes, ImageBudget& budget) {
    RouteQtMessages();
    SetQtAllocationLimit();
    if (bytes.empty()) return {};
    if (IsJpeg(bytes)) return DecodeJpeg(bytes, budget);
    if (IsTiff(bytes)) {
        std::string unread;
        if (std::optional<Bitmap> bitmap = DecodeTiff(bytes, budget, &unread)) {
            return std::move(*bitmap);
        }
        // libtiff tells better than the codec what kind of file it is.
        std::string undecodable;
        Bitmap bitmap = Read(bytes, "tiff", budget, undecodable, kDecodedFloatPixelBytes);
        if (bitmap.IsEmpty() && !budget.Refused()) budget.Refuse(unread);
        return bitmap;
    }
    std::string undecodable;
    Bitmap bitmap = Read(bytes, {}, budget, undecodable);
    if (budget.Refused() || !bitmap.IsEmpty()) return bitmap;
    // A TGA file has no signature to be recognised by, so that its codec finds any other bytes
    // invalid, and says nothing of them.
    std::string notTarga;
    bitmap = Read(bytes, "tga", budget, notTarga);
    if (bitmap.IsEmpty() && !budget.Refused() && !undecodable.empty()) budget.Refuse(undecodable);
    return bitmap;
}

Bitmap ScaleImage(const Bitmap& source, int width, int height) {
    if (source.IsEmpty() || width <= 0 || height <= 0) return {};
    RouteQtMessages();
    const QImage image(source.pixels.data(), source.width, source.height, QImage::Format_RGBA8888);
    return ToBitmap(image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                    0);
}

}  // namespace voxtrel::platform
