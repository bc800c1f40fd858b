#pragma once

#include <cstdint>

namespace c4d {

enum class FileError : int32_t {
    None = 0,
    CannotOpen = -1,
    ShortRead = -3,    ///< also: a member of a list, or a preview, could not be read
    BadUse = -6,       ///< nothing is open, or a position lies outside the source
    OutOfMemory = -7,  ///< also: the file asks for more than its size warrants
    BadContent = -100,
    NotAChunk = -103,    ///< a value stands where only chunks may
    Unskippable = -104,  ///< a chunk that no reader took holds something invalid
};

}  // namespace c4d
