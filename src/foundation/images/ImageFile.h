#pragma once

#include <span>
#include <string_view>

#include "foundation/images/Images.h"

namespace voxtrel {

/// The bytes of a PNG, JPEG, BMP, GIF, TIFF, TGA or WebP file as 8-bit RGBA, reduced to the
/// budget's kept size. PNG files are read by libpng and JPEG files by libjpeg, so that both are
/// held to the limits of every reader; the others by the system. Empty on failure.
Bitmap DecodePicture(std::span<const uint8_t> bytes, ImageBudget& budget);
Bitmap DecodePicture(std::span<const uint8_t> bytes);

/// Any picture file as 8-bit RGBA, for thumbnails and the interface. Values above 1 are clipped. An
/// unreadable Radiance or OpenEXR file gives one black pixel, any other an empty bitmap.
Bitmap LoadImageFile(std::string_view path);

/// `LoadImageFile`, stretched to the given size. A larger picture is reduced while it is read.
Bitmap LoadImageFileCopy(std::string_view path, int width, int height);

/// Opaque black.
Bitmap CreateBlankBitmap(int width, int height);

}  // namespace voxtrel
