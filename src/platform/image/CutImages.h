#pragma once

/// The system's codecs draw what a file of some kinds holds before it ends early, and say nothing
/// of what it lacks; their picture's other rows are then memory that nobody wrote. These tell such
/// a file by its own bytes, and which rows of the picture it holds.

#include <cstdint>
#include <optional>
#include <span>

namespace voxtrel::platform {

/// Rows of a picture, top row first: `first` up to and without `end`.
struct RowRange {
    int first = 0;
    int end = 0;
};

/// For a file that ends before its picture does, and that a codec still draws: the rows of the
/// picture, of `height` rows, that the codec drew from the file, where the rest are left as the
/// codec made them. None for a whole file, and for one that a codec refuses when it is cut.
std::optional<RowRange> FindRowsOfCutFile(std::span<const uint8_t> bytes, int height);

}  // namespace voxtrel::platform
