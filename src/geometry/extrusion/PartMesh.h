#pragma once

#include <vector>

#include "foundation/math/Point.h"

namespace voxtrel {

struct SurfacePoint {
    Float3 position;
    Float3 normal;
};

/// One object of one bevel copy in the working frame. Every three points are a triangle.
using PartMesh = std::vector<SurfacePoint>;

}  // namespace voxtrel
