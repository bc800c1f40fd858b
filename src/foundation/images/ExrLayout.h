#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/files/Bytes.h"

namespace voxtrel {

/// What an OpenEXR file's headers claim, read by us before the library is given the bytes: every
/// attribute must lie within the file, so that no stored size makes the library allocate more
/// than the file holds.
struct ExrLayout {
    int64_t width = 0;
    int64_t height = 0;
    /// Of the samples in all channels, at their sampling rates.
    double bytesPerPixel = 0;
    int compression = 0;
    bool tiled = false;
    int64_t tileWidth = 0;
    int64_t tileHeight = 0;
    /// Where the first header ends.
    size_t headersEnd = 0;

    /// The chunks of the full-resolution level, each with a line in the offset table.
    int64_t CountChunks() const;

    /// What one chunk holds when it is decoded: the library keeps buffers of that size, however
    /// little of a tile lies within the picture.
    double ChunkBytes() const;
    /// The pixels of one chunk, and its rows.
    double ChunkPixels() const;
    int64_t ChunkRows() const;

    /// Whether the bytes after the headers can hold the offset table, the chunks' own headers and
    /// the pixels, at the best ratio that the compression reaches.
    bool FitsIn(size_t fileSize) const;
};

/// The first part's layout. Empty when the bytes are no OpenEXR file of flat pixels, an attribute
/// passes the end, or the bytes cannot hold what some part claims.
std::optional<ExrLayout> ReadExrLayout(ByteView bytes);

/// The same, and when empty, why, as a phrase of a line that names the file.
std::optional<ExrLayout> ReadExrLayout(ByteView bytes, std::string& refusal);

}  // namespace voxtrel
