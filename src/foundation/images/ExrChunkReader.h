#pragma once

#include <functional>
#include <optional>
#include <string>

#include "foundation/files/Bytes.h"
#include "foundation/images/Images.h"

namespace voxtrel {

/// Told how far the library has read, each time it reads.
using ReadUpTo = std::function<void(size_t)>;

/// Reads the data window of an OpenEXR file's first part through the library's core, which checks
/// every chunk against what its header says that it holds, so that a damaged chunk is refused and
/// never left as the memory held it. The rows are reduced by `halvings` as they come; `threads`
/// decode chunks side by side, and 0 leaves the work to the caller's thread. R, G, B and A are
/// read, or Y as grey; what a file lacks is 0, and opaque.
///
/// None when the file is beyond what this reads: chroma, channels sampled at less than every
/// pixel, or the lossy compressions B44 and DWA, which the library's RGBA interface reads. Empty,
/// with `failure` set, when a chunk cannot be read.
/// Lines are decoded in bands of about this many pixels, or of a chunk for each thread where that
/// is more.
inline constexpr int64_t kExrBandPixels = int64_t{1} << 20;

std::optional<FloatImage> ReadExrChunks(ByteView bytes, int halvings, int threads,
                                        const ReadUpTo& readUpTo, std::string& failure);

}  // namespace voxtrel
