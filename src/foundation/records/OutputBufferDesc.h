#pragma once

#include <cstddef>
#include <cstdint>

namespace voxtrel {

/// Describes a block of pixels that someone else owns, in the host's layout: alpha, red, green,
/// blue, top row first. Channels run to 255 (1 byte), 32768 (2 bytes) or 1.0 (4-byte floats).
/// All zero means "no buffer".
struct OutputBufferDesc {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerChannel = 0;
    int32_t rowBytes = 0;
    void* pixels = nullptr;

    uint8_t* Row(int32_t y) const {
        return static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * rowBytes;
    }
    size_t SizeInBytes() const { return static_cast<size_t>(rowBytes) * height; }
};

}  // namespace voxtrel
