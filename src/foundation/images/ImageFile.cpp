/*
 * Turns picture files of several kinds into 8-bit bitmaps. The extension picks the float readers
 * for OpenEXR and Radiance, whose pixels are then scaled to bytes; other files are read whole and
 * told apart by their first bytes. One budget passes down each path and bounds the work.
 */
#include "foundation/images/ImageFile.h"

#include <algorithm>
#include <cmath>

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/images/ExrFile.h"
#include "foundation/images/HdrImage.h"
#include "foundation/images/PngFile.h"
#include "foundation/math/Convert.h"
#include "platform/image/ImageCodecs.h"

namespace voxtrel {
namespace {

enum class Rounding { Down, Nearest };

Bitmap ToBitmap(const FloatImage& image, Rounding rounding) {
    // A float reader that fails leaves an empty image, so the failure shows as one black pixel and
    // the result of `Load` needs no check.
    if (image.IsEmpty()) return CreateBlankBitmap(1, 1);
    Bitmap bitmap(image.width, image.height);
    std::ranges::transform(image.pixels, bitmap.pixels.begin(), [rounding](float channel) {
        // A channel of 0.5 scales to 127.5, which gives 127 with Down and 128 with Nearest.
        const float scaled = channel * UINT8_MAX;
        return TruncateToInt<uint8_t>(rounding == Rounding::Nearest ? std::rint(scaled) : scaled);
    });
    return bitmap;
}

Bitmap LoadWithin(std::string_view path, ImageBudget& budget) {
    const std::string extension = GetExtensionLower(path);
    if (extension == ".exr") return ToBitmap(LoadExr(path, budget), Rounding::Down);
    if (extension == ".hdr") {
        HdrImage image;
        image.Load(path, budget);
        return ToBitmap(image, Rounding::Nearest);
    }
    const auto bytes = ReadFile(path);
    return bytes ? DecodePicture(*bytes, budget) : Bitmap();
}

}  // namespace

Bitmap DecodePicture(std::span<const uint8_t> bytes, ImageBudget& budget) {
    // The signature decides, so a PNG file under another picture's extension still goes to libpng.
    if (IsPng(bytes)) return DecodePng(bytes, budget);
    return platform::DecodeImage(bytes, budget);
}

Bitmap DecodePicture(std::span<const uint8_t> bytes) {
    ImageBudget budget;
    return DecodePicture(bytes, budget);
}

Bitmap LoadImageFile(std::string_view path) {
    ImageBudget budget;
    return LoadWithin(path, budget);
}

Bitmap LoadImageFileCopy(std::string_view path, int width, int height) {
    // Twice the size asked for keeps what smooth scaling needs, and little more.
    ImageBudget budget(platform::GetImageMemoryBudget(), 2 * std::max(width, height));
    // For 64 by 32 the kept side is 128; the final scaling then sets the exact size.
    return platform::ScaleImage(LoadWithin(path, budget), width, height);
}

Bitmap CreateBlankBitmap(int width, int height) {
    Bitmap bitmap(width, height);
    bitmap.MakeOpaque();
    return bitmap;
}

}  // namespace voxtrel
