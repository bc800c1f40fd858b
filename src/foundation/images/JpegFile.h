#pragma once

#include "foundation/images/Images.h"

namespace voxtrel {

/// Drops the alpha. `quality` runs from 1 to 100. Empty on failure.
std::vector<uint8_t> EncodeJpeg(const Bitmap& bitmap, int quality);

}  // namespace voxtrel
