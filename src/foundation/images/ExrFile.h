#pragma once

#include <string_view>
#include <utility>

#include "foundation/files/Bytes.h"
#include "foundation/images/Images.h"

namespace voxtrel {

/// The data window of an OpenEXR file, read as half-float RGBA. Empty on failure, and when the
/// picture would take more than the budget.
FloatImage LoadExr(std::string_view path);
FloatImage LoadExr(std::string_view path, ImageBudget& budget);
FloatImage DecodeExr(ByteView bytes, ImageBudget& budget);

/// The size of the data window, from the header alone. 0 x 0 when the file cannot be read.
std::pair<int, int> ReadExrSize(std::string_view path);

/// With 32-bit float channels.
[[nodiscard]] bool SaveExr(std::string_view path, const FloatImage& image);

}  // namespace voxtrel
