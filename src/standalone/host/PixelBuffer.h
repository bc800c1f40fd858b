#pragma once

#include <cstdint>
#include <vector>

#include "foundation/images/Images.h"
#include "hostapi/Types.h"

namespace voxtrel::standalone {

/// A part of a layer in the form that the effect works with. Its rows are padded, and it starts out
/// full of rubbish, so that an effect that relies on neither is found out.
class PixelBuffer {
public:
    PixelBuffer(const hostapi::Rect& area, int bitDepth);

    /// The `area` of a layer's picture, which must contain it.
    PixelBuffer(const FloatImage& layer, const hostapi::Rect& area, int bitDepth);

    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    const hostapi::PixelWorld& World() const { return world_; }

    /// Writes the pixels into their place in a layer's picture.
    void CopyInto(FloatImage& layer) const;

    bool IsPaddingIntact() const;

private:
    uint8_t* Row(int y) const { return static_cast<uint8_t*>(world_.pixels) + y * RowStride(); }
    ptrdiff_t RowStride() const { return world_.rowBytes; }

    int bitDepth_;
    std::vector<uint8_t> bytes_;
    hostapi::PixelWorld world_;
};

}  // namespace voxtrel::standalone
