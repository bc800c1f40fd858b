#pragma once

#include <functional>
#include <span>
#include <vector>

#include "geometry/primitives/ShapeBuilder.h"

namespace voxtrel {

/// A point of an outline that is turned about the Y axis. In both members x is measured from the
/// axis.
struct ProfilePoint {
    Float2 position;
    Float2 normal;
};

using Profile = std::vector<ProfilePoint>;

/// The texture coordinate at a position that lies `turn` (0 to 1) of the way around the axis.
using LatheTexture = std::function<Float2(Float3 position, float turn)>;

/// The surface that one piece of the outline sweeps. A forward split faces outward when the
/// profile runs downward.
struct LatheBand {
    Profile profile;
    CellSplit split;
    LatheTexture texture;
    bool endsInTip = false;
};

Profile StraightProfile(Float2 from, Float2 to, Float2 normal, int cells);

/// A quarter ellipse that starts `radii.x` beside its centre and ends `radii.y` above it. Negative
/// radii turn it inward or downward.
Profile QuarterProfile(Float2 centre, Float2 radii, int cells);

/// Wraps the texture once around the heights from -halfHeight to halfHeight.
LatheTexture WrappedTexture(float halfHeight);

/// Projects the texture along the axis, so that it spans `width` in x and `depth` in z.
LatheTexture ProjectedTexture(float width, float depth);

/// Fills a model sector by sector, from +X towards +Z, each sector with its part of every band.
void BuildLatheModel(ModelData& model, std::span<const LatheBand> bands, int sides, bool faceted);

}  // namespace voxtrel
