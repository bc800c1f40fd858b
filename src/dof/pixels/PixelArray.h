#pragma once

#include <cstddef>
#include <cstdint>

#include "dof/pixels/Pixel.h"

namespace voxtrel::dof {

/// Describes a picture that someone else owns. A default one is an absent picture.
template <typename Pixel>
struct PixelArray {
    static constexpr double kMax = kChannelMax<typename PixelTraits<Pixel>::Channel>;

    /// Rows without padding.
    static PixelArray Packed(Pixel* pixels, int32_t width, int32_t height) {
        return {.width = width,
                .height = height,
                .rowBytes = ptrdiff_t(width * sizeof(Pixel)),
                .data = pixels};
    }

    bool IsEmpty() const { return !data || width <= 0 || height <= 0; }
    bool Contains(int x, int y) const {
        return data && x >= 0 && x < width && y >= 0 && y < height;
    }
    Pixel& At(int x, int y) const {
        return reinterpret_cast<Pixel*>(static_cast<std::byte*>(data) + y * rowBytes)[x];
    }

    /// The value at a position; a colour comes premultiplied.
    auto ReadPremultiplied(int x, int y) const {
        const auto value = Widen(At(x, y));
        if constexpr (PixelTraits<Pixel>::kIsColor) {
            if (!premultiplied) return Premultiply(value, kMax);
        }
        return value;
    }

    int32_t width = 0;
    int32_t height = 0;
    ptrdiff_t rowBytes = 0;
    int32_t originX = 0;  ///< Where the first pixel lies in the frame.
    int32_t originY = 0;
    double pixelAspect = 1;
    void* data = nullptr;
    bool premultiplied = false;
};

template <typename Channel>
using ColorArray = PixelArray<Argb<Channel>>;

}  // namespace voxtrel::dof
