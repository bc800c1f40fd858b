#pragma once

/// Numbered model files that play one a frame. A frame is drawn by asking for a copy of the scene
/// item whose path is that frame's.

#include <cstdint>
#include <string>

namespace voxtrel {

class LibraryPaths;
struct ModelSettings;

/// A file name split around its frame number.
struct SequenceInfo {
    bool valid = false;     ///< Whether the name ends in a number.
    std::string prefix;     ///< The absolute path up to the number; if not valid, the stored path.
    std::string extension;  ///< In lower case, with its dot.
    int32_t digitCount = 0;
    int32_t firstFrame = 0;
};

SequenceInfo GetSequenceInfo(const ModelSettings& item, const LibraryPaths& library);

/// The file `frameOffset` frames after the item's own.
std::string FormatSequenceFramePath(const SequenceInfo& info, uint32_t frameOffset);

/// The item's own file and those that follow it without a gap.
int32_t CountSequenceFrames(const ModelSettings& item, const LibraryPaths& library);

}  // namespace voxtrel
