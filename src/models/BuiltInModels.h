#pragma once

#include "geometry/ModelData.h"

namespace voxtrel {

/// The model that previews show materials on, and the shell on which the environment is drawn as a
/// background: a closed sphere of radius 1.
ModelData BuildDefaultModel();

/// The square from -1 to 1 in the xy plane, with triangles for both of its sides.
ModelData BuildUnitPlane();

}  // namespace voxtrel
