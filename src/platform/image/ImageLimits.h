#pragma once

/// The limits that every picture reader applies before it allocates: the readers of PNG, OpenEXR
/// and Radiance files, the JPEG reader and the system's codecs. docs/project.md lists them.

#include <cstdint>
#include <string>

namespace voxtrel::platform {

/// PNG stores a side in 31 bits, and an OpenEXR window runs between 32-bit corners; our pictures
/// keep a side in an `int`, which holds the first and refuses only nonsense of the second.
inline constexpr int64_t kLongestImageSide = INT32_MAX;
/// Past this, the bytes of a picture's float pixels cannot be counted in 64 bits: no machine holds
/// it, and a caller may multiply a plausible count by a pixel's bytes without a care.
inline constexpr int64_t kMostCountablePixels = INT64_MAX / 16;

/// How many pixels a file's bytes may hold is each format's own: deflate packs at most 1,032
/// bytes into one, so a PNG holds that many times the pixels of a byte at its depth, and an
/// OpenEXR file what its compression reaches. A JPEG of Huffman codes packs no more than 1,024
/// pixels into a byte: a block of 64 pixels takes a bit at the very least, in its first scan if it
/// has several. A JPEG of arithmetic codes has no such floor (a decision that is nearly certain
/// costs next to nothing, and libjpeg writes a black 65500 x 65500 picture in 128 bytes): it is
/// weighed by what it decodes into, and held to this rule only when it ends inside its coded data.
/// A Radiance file's runs pack at most 127 pixels of a component into two bytes, some 16 pixels a
/// byte (the repeats of the old encoding pack more, but no writer of today makes them); it is held
/// to the JPEG's rule, so that one cut to a 64th of its length still loads, as a short file does.
inline constexpr int64_t kMostPixelsPerByte = 1024;
/// A Radiance file this small may claim any size that is otherwise plausible.
inline constexpr int64_t kPixelsAlwaysAllowed = int64_t{1} << 23;

/// Why a file is refused whose bytes cannot hold the picture that it claims.
inline constexpr char kClaimPastTheBytes[] = "its bytes cannot hold the picture that it claims";

/// What a picture lacks whose file ends before all of its pixels, drawn as far as they go.
inline constexpr char kFileEndsEarly[] = "its file ends early";

/// Why a picture is refused whose decoder found no memory for it.
inline constexpr char kNoMemoryForPicture[] =
    "there is no memory left to decode it: use a smaller picture";

/// The scans of a progressive JPEG. Encoders write about ten; each costs a pass over the picture.
inline constexpr int kMostJpegScans = 100;

/// Colour profiles and texts that a PNG stores deflated: libpng's own suggestion.
inline constexpr uint64_t kLargestInflatedChunk = 8000000;

/// The share of what the process may hold (`GetMemoryLimitBytes`) that decoding one picture may
/// take, unless VOXTREL_IMAGE_MEMORY_MB sets it.
inline constexpr uint64_t kImageMemoryShare = 4;

/// Decoders check a file's claim with this before they weigh it against its bytes and the budget.
constexpr bool IsPlausibleImageSize(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kLongestImageSide && height <= kLongestImageSide &&
           width * height <= kMostCountablePixels;
}

/// Why a size that `IsPlausibleImageSize` refuses is no picture's, as a phrase of a line that
/// names the file.
std::string DescribeImplausibleSize(int64_t width, int64_t height);

/// The one weight of a picture in memory: its pixels at so many bytes each, and the decoder's own
/// buffers. It saturates rather than wrap.
uint64_t WeighPicture(int64_t width, int64_t height, double bytesPerPixel, double workingBytes = 0);

/// The most memory that decoding one picture may take. Read anew on each call, alike with the
/// model's budget.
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
