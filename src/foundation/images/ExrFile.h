#pragma once

#include <string_view>

#include "foundation/images/Images.h"

namespace voxtrel {

/// The data window of an OpenEXR file, read as half-float RGBA. Empty on failure.
FloatImage LoadExr(std::string_view path);

/// With 32-bit float channels.
[[nodiscard]] bool SaveExr(std::string_view path, const FloatImage& image);

}  // namespace voxtrel
