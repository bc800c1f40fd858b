#pragma once

// Depth of field, as far as the road has a part in it: the passes blur one picture by its depth,
// and the multi-pass mode averages many that are taken from across the aperture.

#include <cstdint>
#include <optional>
#include <span>

#include "foundation/records/RenderRequest.h"

namespace voxtrel {

/// Points spread evenly over the disc that fills the unit square: 47, 90, 161 or 331 of them for a
/// "DOF Quality" of 1 to 4.
std::span<const Float2> SamplePattern(int32_t quality);

/// The camera with its lens moved sideways, and its view sheared so that the plane in focus stays
/// where it is in the picture.
CameraBlock ShiftLens(CameraBlock camera, Float2 offset);

/// Derives the request's sample count, spread, depth-of-field pass and lens camera from its camera.
/// Returns what the renderer needs for that pass, or nothing when the picture is sharp.
std::optional<DepthOfFieldBlock> PrepareSampleSettings(RenderSettings& request, Float2 downsample);

}  // namespace voxtrel
