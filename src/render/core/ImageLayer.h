#pragma once

#include <cstdint>

namespace voxtrel {

/// How a group of the image pass combines with the groups stored before it.
enum class ImageLayer : int32_t { Base = 0, Add = 1, Screen = 2, Overlay = 3 };

/// A rectangle of the frame, as a viewport.
struct PixelRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

}  // namespace voxtrel
