#pragma once

/// The limits that every picture reader applies before it allocates: the readers of PNG, OpenEXR
/// and Radiance files, the JPEG reader and the system's codecs. docs/project.md lists them.

#include <cstdint>

namespace voxtrel::platform {

/// No format of ours stores a longer side.
inline constexpr int64_t kLongestImageSide = 65536;
/// The most pixels that a picture may hold, whatever the budget: reading more would take minutes
/// even where nothing of it is kept.
inline constexpr int64_t kMostImagePixels = int64_t{16384} * 16384;

/// A JPEG or Radiance file packs no more pixels into a byte: a block of 64 JPEG pixels takes a bit
/// at the very least. A few bytes must not claim gigabytes.
inline constexpr int64_t kMostPixelsPerByte = 1024;
/// A Radiance file this small may claim any size that is otherwise plausible.
inline constexpr int64_t kPixelsAlwaysAllowed = int64_t{1} << 23;

/// Why a file is refused whose bytes cannot hold the picture that it claims.
inline constexpr char kClaimPastTheBytes[] = "its bytes cannot hold the picture that it claims";

/// The scans of a progressive JPEG. Encoders write about ten; each costs a pass over the picture.
inline constexpr int kMostJpegScans = 100;

/// Colour profiles and texts that a PNG stores deflated: libpng's own suggestion.
inline constexpr uint64_t kLargestInflatedChunk = 8000000;

/// The share of the machine's memory that decoding one picture may take, unless
/// VOXTREL_IMAGE_MEMORY_MB sets it.
inline constexpr uint64_t kImageMemoryShare = 4;

/// Decoders check a file's claim with this before they allocate.
constexpr bool IsPlausibleImageSize(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kLongestImageSide && height <= kLongestImageSide &&
           width * height <= kMostImagePixels;
}

/// The one weight of a picture in memory: its pixels at so many bytes each, and the decoder's own
/// buffers. It saturates rather than wrap.
uint64_t WeighPicture(int64_t width, int64_t height, double bytesPerPixel, double workingBytes = 0);

/// The most memory that decoding one picture may take.
uint64_t GetImageMemoryBudget();

/// Pictures no larger than this on their short side are never reduced: a narrow strip keeps its
/// detail.
inline constexpr int kNeverReducedSide = 128;

/// How often a picture is halved, each side rounded down, to fit `limit` pixels a side. 0 for no
/// limit.
constexpr int CountHalvings(int64_t width, int64_t height, int64_t limit) {
    int halvings = 0;
    while (limit > 0 && (width > limit || height > limit) && width > kNeverReducedSide &&
           height > kNeverReducedSide) {
        width /= 2;
        height /= 2;
        ++halvings;
    }
    return halvings;
}

}  // namespace voxtrel::platform
