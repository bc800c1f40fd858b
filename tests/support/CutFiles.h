#pragma once

#include <cstdint>
#include <string>

#include "platform/image/Bitmap.h"

namespace voxtrel::test {

/// Cuts a file to `bytes` as soon as the process has mapped it, as another program that saves the
/// file in place would while it is read: the reader then meets the cut inside its view. One at a
/// time, and only in test programs that link `support_cut_files`, which wraps `mmap`.
class CutAfterMapping {
public:
    CutAfterMapping(std::string path, uint64_t bytes);
    ~CutAfterMapping();
    CutAfterMapping(const CutAfterMapping&) = delete;
    CutAfterMapping& operator=(const CutAfterMapping&) = delete;

    /// Whether a mapping of the file was cut.
    bool Happened() const;
};

/// Opaque noise, which no format compresses much: its file spans many pages, and a decoder that
/// meets a cut half way still has half of its work before it.
inline platform::Bitmap MakeNoise(int width, int height) {
    platform::Bitmap noise(width, height);
    uint32_t state = 1;
    for (uint8_t& byte : noise.pixels) byte = (state = state * 1664525 + 1013904223) >> 24;
    noise.MakeOpaque();
    return noise;
}

}  // namespace voxtrel::test
