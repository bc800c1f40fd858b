#pragma once

#include <cstdint>
#include <span>

#include "platform/image/Bitmap.h"
#include "platform/image/ImageBudget.h"

namespace voxtrel::platform {

/// Whether the bytes begin as a JPEG file does.
bool IsJpeg(std::span<const uint8_t> bytes);

/// What the markers of a JPEG file tell, without decoding any of its data.
struct JpegMarkers {
    int scans = 0;
    /// The file ends inside a segment or a scan's coded data, before its end-of-image marker.
    bool cut = false;
};

/// Walks the markers of a JPEG file; it stops past `most` scans, and then tells no cut.
JpegMarkers WalkJpegMarkers(std::span<const uint8_t> bytes, int most);

/// The scans of `WalkJpegMarkers`.
int CountJpegScans(std::span<const uint8_t> bytes, int most);

/// A JPEG file as 8-bit RGBA, reduced to the budget's kept size while it is decoded: libjpeg
/// computes one pixel for every 2, 4 or 8 a side, and halves the rest row by row. Empty when the
/// bytes are no JPEG, the file has more than `kMostJpegScans` scans, its Huffman codes, or its
/// arithmetic codes cut short, cannot hold the picture that it claims, or its picture, or the
/// coefficients of a progressive one, would need more than the budget. A damaged file gives what
/// can be decoded, with its warnings in the debugger output; one that ends early is also noted in
/// the budget.
Bitmap DecodeJpeg(std::span<const uint8_t> bytes, ImageBudget& budget);

}  // namespace voxtrel::platform
