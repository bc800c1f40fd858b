#pragma once

#include <cstdint>

#include "dof/aperture/PolygonKernel.h"
#include "dof/pixels/EdgeMode.h"
#include "dof/pixels/HslRangeSelection.h"

namespace voxtrel::dof {

/// What the filter draws. Any other value draws nothing.
enum class ViewMode : int32_t {
    LensBlur = 1,
    Aperture = 2,
    Depth = 3,
    Selection = 4,
    SelectionAlias = 5,
    Coverage = 6,  ///< Red where the blur leaves a pixel uncovered, green where it overlaps.
    Focus = 7,     ///< The picture, lighter where it stays sharp and darker elsewhere.
};

/// Any other value puts every pixel at depth 0.
enum class DepthSource : int32_t { Zero = 0, Buffer = 1, One = 2, BufferAlias = 3 };

/// How a depth sample becomes a value from 0 to 1.
struct DepthMapping {
    DepthSource source = DepthSource::Buffer;
    double near = 0;  ///< The sample that gives 0.
    double far = 1;   ///< The sample that gives 1.
    bool invert = false;
    double gamma = 1;
};

struct DepthOfFieldParams {
    bool Blurs() const { return blurAmount != 0 || blurRadii; }
    bool BoostsHighlights() const { return selection.enabled && highlightAmount > 0; }

    /// How far a level's pixels spread.
    Extent LevelExtent(int level, double pixelAspect = 1) const;

    /// False when a radius or a scale is negative, not finite, or too large for any tile.
    bool HasUsableRadii(double pixelAspect) const;

    /// The largest extents of all levels, rounded up.
    Extent OverflowMargin(double pixelAspect) const;

    ViewMode viewMode = ViewMode::LensBlur;
    bool linearLight = false;
    ApertureShape aperture;
    DepthMapping depth;

    double highlightAmount = 0;
    HslRangeSelection selection;

    EdgeMode edgeX = EdgeMode::Clamp;
    EdgeMode edgeY = EdgeMode::Clamp;
    Argb<float> edgeColor{};  ///< Beyond an edge whose mode is `Skip`; full intensity is 1.

    double scaleX = 1;
    double scaleY = 1;
    const double* blurRadii = nullptr;  ///< One for each level.

    // These give the radii when there is no table.
    double blurAmount = 0;  ///< The radius at 255 levels from the focus.
    double focusLevel = 0;
    double stretch = 0;  ///< Up to 1 it widens the aperture, down to -1 it narrows it.
};

}  // namespace voxtrel::dof
