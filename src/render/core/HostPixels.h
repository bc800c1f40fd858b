#pragma once

// Conversions between the renderer's float pixels and the host's 8, 16 and 32-bit ones.

#include <cstdint>
#include <vector>

#include "render/core/FrameParameters.h"

namespace voxtrel {

/// Writes the binding's rectangle of a frame, four floats a pixel and already in the host's channel
/// order, into the binding's buffer. What lies outside the frame becomes 0, and so do negative and
/// undefined values in whole-number channels.
void CopyFrameToOutput(const float* frame, int32_t width, int32_t height,
                       const OutputBinding& output);

/// A host image as red, green, blue and alpha floats; empty when it has no pixels.
std::vector<float> ConvertToRgbaFloat(const OutputBufferDesc& image);

}  // namespace voxtrel
