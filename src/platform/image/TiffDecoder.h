#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/image/Bitmap.h"
#include "platform/image/ImageBudget.h"

namespace voxtrel::platform {

/// Whether the bytes begin as a TIFF file does, classic or big.
bool IsTiff(std::span<const uint8_t> bytes);

/// The first picture of a TIFF file as 8-bit RGBA, reduced to the budget's kept size while it is
/// decoded. libtiff decodes a band of rows at a time: a scanline of 8-bit grey or RGB, else a strip
/// or a row of tiles, as the file stores them. The budget weighs the kept picture and the band
/// with libtiff's buffers for it. Empty, with the budget's reason, when the file cannot be
/// decoded or would take too much; none when libtiff cannot give its samples as 8-bit RGBA, as
/// for floats, which the system's codecs then read. Then `unread`, where given, says why, for the
/// line that tells of a file that they cannot read either.
std::optional<Bitmap> DecodeTiff(std::span<const uint8_t> bytes, ImageBudget& budget,
                                 std::string* unread = nullptr);

}  // namespace voxtrel::platform
