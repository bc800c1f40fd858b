#pragma once

/// Small files that claim large pictures, as an attacker or a damaged disk would make them.

#include <cstdint>
#include <string>
#include <vector>

namespace voxtrel::test {

/// A black PNG of one bit a pixel: 16384 x 16384 takes 33 KB, and a gigabyte when decoded. Its
/// pixel data is always that of one bit a pixel, so another depth claims more than the file holds.
std::vector<uint8_t> MakeBlackPng(uint32_t width, uint32_t height, uint8_t bitDepth = 1,
                                  uint8_t colourType = 0);

struct ExrAttribute {
    std::string name;
    std::string type;
    std::vector<uint8_t> value;
    /// The size that the header states, when it is not the value's.
    int64_t statedSize = -1;
};

/// The header of a half-float RGBA OpenEXR file of the given compression (3 is deflate), followed
/// by zeros up to `fileSize`: enough for what our checks weigh, but no picture. With a "tiles"
/// attribute among the extra ones, the file says that it is tiled.
std::vector<uint8_t> MakeExrFile(int32_t width, int32_t height, uint8_t compression,
                                 size_t fileSize, std::vector<ExrAttribute> extra = {});

/// A grey progressive JPEG, of coefficients that are all zero: its DC scan, then the same scan of
/// all AC coefficients `acScans` times, each of a few bytes that stand for a pass over every block.
/// 9000 x 9000 with 4000 scans takes 742 KB.
std::vector<uint8_t> MakeManyScanJpeg(uint32_t width, uint32_t height, int acScans);

/// A Radiance file of the old encoding, whose every pixel is (128, 64, 0, 129): (1, 0.5, 0) as
/// floats. Of the `height` rows that it claims, only the first `rowsWritten` are there.
std::vector<uint8_t> MakeRadiance(int width, int height, int rowsWritten);

}  // namespace voxtrel::test
