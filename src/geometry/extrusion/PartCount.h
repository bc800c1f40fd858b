#pragma once

#include <cstdint>
#include <span>

#include "geometry/extrusion/CopyLayout.h"
#include "geometry/extrusion/OutlineSet.h"

namespace voxtrel {

/// What the extrusion makes of one object in one copy, counted before any of it is built.
struct PartCount {
    /// The vertices of the walls and bevels, exactly but for the triangles of the bevels that fold
    /// to nothing.
    double sideVertices = 0;
    /// Those of the two caps, or fewer where contours cross: a fill adds a point where edges
    /// cross, which only the fill finds.
    double capVertices = 0;

    double Total() const { return sideVertices + capVertices; }
};

PartCount CountPart(const CopyLayout& layout, const OutlineSet& set,
                    std::span<const size_t> object);

/// The vertices of a copy's walls at each point of its contours, which nothing leaves out.
double CountWallVerticesPerPoint(const CopyLayout& layout);

/// The vertices of a build, weighed against the budget before it starts and again whenever its caps
/// turn out to have more than were counted. Throws ModelTooLargeError (geometry/ModelBudget.h).
class BuildWeight {
public:
    BuildWeight(double vertices, uint64_t memoryBudget);

    /// Caps counted at `counted` vertices have been filled with `made`.
    void AddFilled(double counted, double made);

private:
    double vertices_;
    uint64_t memoryBudget_;
};

}  // namespace voxtrel
