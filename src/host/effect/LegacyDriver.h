#pragma once

#include <string_view>

namespace voxtrel {

/// Whether the driver is one that fails on the loops of the depth-of-field programs. `version` is
/// OpenGL's version text, whose last word is the driver's own number.
bool IsOldAtiDriver(std::string_view vendor, std::string_view version);

}  // namespace voxtrel
