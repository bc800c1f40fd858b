#pragma once

#include <string_view>

#include "platform/image/Bitmap.h"

namespace voxtrel {

/// A picture of the interface, by its path below resources/artwork without ".png":
/// "toolkit/check_box". It is decoded on first use and kept for good. An unknown name gives an
/// empty picture and a line in the log. UI thread only.
const platform::Bitmap& GetArtwork(std::string_view name);

/// The bytes of "toolkit/check_box.png", or none.
std::string_view FindArtworkFile(std::string_view path);

}  // namespace voxtrel
