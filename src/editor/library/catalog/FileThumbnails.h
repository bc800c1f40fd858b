#pragma once

/// The UI cache's thumbnails of model files and environment pictures, which it keeps by path.

#include <span>
#include <string>

#include "foundation/images/Images.h"
#include "foundation/math/Point.h"

namespace voxtrel {

class CacheFile;

inline constexpr Int2 kModelThumbnailSize(105, 63);
inline constexpr Int2 kEnvironmentThumbnailSize(105, 53);

/// `key` is the path that a scene would store, and `file` where that leads. Empty when there is no
/// entry, or the file has been written or has changed its size since.
Bitmap FindModelThumbnail(CacheFile& cache, const std::string& key, const std::string& file);
void StoreModelThumbnail(CacheFile& cache, const std::string& key, const std::string& file,
                         const Bitmap& thumbnail);

/// From the cache, else from the file and into the cache. Black when the file cannot be read.
Bitmap LoadEnvironmentThumbnail(CacheFile& cache, const std::string& file);

/// Empty unless there are exactly the bytes for that size.
Bitmap MakeThumbnail(Int2 size, std::span<const uint8_t> pixels);

}  // namespace voxtrel
