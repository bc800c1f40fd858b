#pragma once

/// The system's picture decoders. They need no display, and work on any thread.

#include <span>

#include "platform/image/Bitmap.h"
#include "platform/image/ImageBudget.h"

namespace voxtrel::platform {

/// Decodes a JPEG, PNG, BMP, GIF, TIFF, TGA or WebP file of any depth, palettes included. Empty
/// when the bytes are none of these, or the picture is past the limits of ImageLimits.h.
Bitmap DecodeImage(std::span<const uint8_t> bytes);

/// Empty, too, when the picture would take more than the budget; reduced to its kept size.
Bitmap DecodeImage(std::span<const uint8_t> bytes, ImageBudget& budget);

/// `source` stretched smoothly to the given size.
Bitmap ScaleImage(const Bitmap& source, int width, int height);

}  // namespace voxtrel::platform
