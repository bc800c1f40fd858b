#pragma once

#include <string_view>

#include "foundation/images/Images.h"

namespace voxtrel {

/// Any picture file as 8-bit RGBA, for thumbnails and the interface. Values above 1 are clipped. An
/// unreadable Radiance or OpenEXR file gives one black pixel, any other an empty bitmap.
Bitmap LoadImageFile(std::string_view path);

/// `LoadImageFile`, stretched to the given size.
Bitmap LoadImageFileCopy(std::string_view path, int width, int height);

/// Opaque black.
Bitmap CreateBlankBitmap(int width, int height);

}  // namespace voxtrel
