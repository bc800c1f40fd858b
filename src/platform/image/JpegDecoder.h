#pragma once

#include <cstdint>
#include <span>

#include "platform/image/Bitmap.h"
#include "platform/image/ImageBudget.h"

namespace voxtrel::platform {

/// Whether the bytes begin as a JPEG file does.
bool IsJpeg(std::span<const uint8_t> bytes);

/// Counts the scans of a JPEG file by its markers, without decoding any; it stops counting past
/// `most`.
int CountJpegScans(std::span<const uint8_t> bytes, int most);

/// A JPEG file as 8-bit RGBA, reduced to the budget's kept size while it is decoded: libjpeg
/// computes one pixel for every 2, 4 or 8 a side, and halves the rest row by row. Empty when the
/// bytes are no JPEG, the file has more than `kMostJpegScans` scans, or its picture, or the
/// coefficients of a progressive one, would need more than the budget. A damaged file gives what
/// can be decoded, with its warnings in the debugger output.
Bitmap DecodeJpeg(std::span<const uint8_t> bytes, ImageBudget& budget);

}  // namespace voxtrel::platform
