#pragma once

#include <vector>

#include "foundation/math/Matrix4.h"

namespace voxtrel {

/// Where a tool's gizmo stood when it was last drawn, for hit tests. A plain value.
struct GizmoLayout {
    /// A box in the gizmo's own space.
    struct Handle {
        Float3 min;
        Float3 max;
        bool visible = true;
    };

    Matrix4 pivot;      ///< The selection's frame, on which it stands.
    Matrix4 placement;  ///< From its own space, whose origin is its centre, to the world.
    /// X, Y, Z; then, but for the rotate gizmo, XZ, XY, YZ; then the scale gizmo's centre.
    std::vector<Handle> handles;
};

}  // namespace voxtrel
