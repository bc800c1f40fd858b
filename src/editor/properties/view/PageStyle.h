#pragma once

#include "ui/kx/core/KXTypes.h"

namespace voxtrel {

inline constexpr KXColor kPageBackground = HexColor(0xff221f1e);
/// What shows between the parts of the property editor.
inline constexpr KXColor kPageSeam = HexColor(0xff0a0a0a);

}  // namespace voxtrel
