#pragma once

#include <span>
#include <vector>

#include "geometry/primitives/GearSurface.h"

namespace voxtrel {

/// A point of a tooth's section, by the number of its stop across the tooth and through the gear.
struct SectionPoint {
    int across;
    int deep;
};

/// The section of a tooth: a rectangle with its corners cut at 45 degrees. Patches that meet take
/// their points from the same stops, so they meet exactly, which the smoothing relies on.
struct ToothSection {
    int horizontalSegments;
    int depthSegments;
    int taperSegments;
    double chamfer;

    /// The last stop in each direction.
    int Across() const { return horizontalSegments + 2 * taperSegments; }
    int Deep() const { return depthSegments + 2 * taperSegments; }

    /// The stops over a length: those of a chamfer, of `segments` equal steps, and of a chamfer.
    std::vector<double> Stops(double start, double length, int segments) const;

    /// The outline, from the lower end of the first side along the bottom and around to its start.
    std::vector<SectionPoint> Outline() const;
};

/// Lengths are at the working scale.
struct GearToothParams {
    ToothSection section;
    double centreAngle;  ///< Of the tooth's axis, from +X towards +Z.
    double depth;        ///< The gear's thickness.
    double height;
    double pitch;       ///< The share of the height over which the sides stay parallel.
    double flankInset;  ///< How far the top is set in from the base on the first side.
    double topWidth;
};

/// Raises one tooth on `footprint`, the points of the section's outline on the root cylinder.
void BuildGearTooth(GearSurface& surface, std::span<const Double3> footprint,
                    const GearToothParams& params);

}  // namespace voxtrel
