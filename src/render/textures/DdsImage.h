#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "render/textures/TexturePixels.h"

namespace voxtrel {

/// A block-compressed DirectDraw Surface. Its levels point into the bytes that it was parsed from.
struct DdsImage {
    enum class Format { Dxt1, Dxt3, Dxt5 };

    struct Level {
        TextureSize size;
        std::span<const uint8_t> blocks;
    };

    /// Nothing for any other format, or when the bytes end before the last level does; then
    /// `refusal`, where given, says why, as a phrase of a line that names the file: which kind the
    /// file is, that it is not read, and what to save instead.
    static std::optional<DdsImage> Parse(std::span<const uint8_t> bytes,
                                         std::string* refusal = nullptr);

    Format format = Format::Dxt1;
    std::vector<Level> levels;  ///< At least one, the largest first.
};

}  // namespace voxtrel
