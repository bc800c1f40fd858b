#pragma once

#include <optional>
#include <vector>

#include "foundation/records/ExtrusionSettings.h"
#include "geometry/extrusion/Bevel.h"

namespace voxtrel {

struct WallSpec {
    int segments = 0;  ///< The number of cuts across the wall.
    PerSide zStart;
    PerSide length;
};

/// The measures of one bevel copy in the working frame. From the front (-z) to the back it has a
/// cap on the base outline, a bevel out to the outer outline, walls, perhaps a bevel back in, and a
/// cap.
struct CopyLayout {
    bool isBand = false;  ///< Built from the contours and their reversed twins.
    PerSide expansion;    ///< From the contours to the base outline.
    float frontCapZ = 0.0f;
    float backCapZ = 0.0f;
    BevelShape bevel;
    BevelPlacement frontBevel;
    std::optional<BevelPlacement> backBevel;
    WallSpec walls;
};

/// One layout for each copy in use.
std::vector<CopyLayout> LayOutCopies(const ExtrusionSettings& settings);

}  // namespace voxtrel
