#pragma once

#include "foundation/math/Point.h"
#include "host/controls/ButtonAction.h"

namespace voxtrel {

/// Puts a null on the surface that shows at "Select 2D Position", or tells the user that none does.
void CreatePickedNull(const ButtonAction& action);

/// The orientation, in degrees, that with an x rotation of 90 degrees lays a layer flat on a
/// surface of that unit normal.
Float3 SurfaceOrientation(Float3 normal);

}  // namespace voxtrel
