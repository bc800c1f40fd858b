/*
 * Copies a picture over the host's threads, with one work item per output row. `Render` first
 * settles whether the output is premultiplied; each pixel is then read at its offset, converted
 * only if the two forms differ, and stored as a colour or reduced to grey.
 */
#pragma once

#include "dof/host/VuzavovadiHost.h"
#include "dof/pixels/PixelArray.h"

namespace voxtrel::dof {

/// The form that a copy gives its output.
enum class PremultiplyMode : int32_t { Keep = 0, Premultiplied = 1, Straight = 2 };

/// Copies a colour picture into a colour or a grey one.
template <typename Channel, typename OutPixel>
struct CopyImageFilter {
    DofStatus Render(ProgressRange progress = {}) {
        // Set before the null check, so `output` tells its form even when no pixel is copied.
        output.premultiplied = mode == PremultiplyMode::Keep
                                   ? input.premultiplied
                                   : mode == PremultiplyMode::Premultiplied;
        if (!input.data || !output.data) return DofStatus::Ok;

        return host.RunThreads(output.height, [&](int y, int rows, int) {
            for (int x = 0; x < output.width; ++x) output.At(x, y) = Convert(Read(x, y));
            // With `base` 1 and `scale` 2, row 10 of 100 reports 110 of 200.
            return host.CheckContinue(y + rows * progress.base, rows * progress.scale);
        });
    }

    VuzavovadiHost& host;
    ColorArray<Channel> input;
    PixelArray<OutPixel> output;
    PremultiplyMode mode = PremultiplyMode::Keep;
    int32_t offsetX = 0;  ///< Of the input's pixel from the output's.
    int32_t offsetY = 0;

private:
    static constexpr double kMax = kChannelMax<Channel>;

    ChannelSum Read(int x, int y) const {
        if (!input.Contains(x + offsetX, y + offsetY)) return {1, 0, 0, 0};
        // With offsets 3 and -2, output pixel (0, 5) reads input pixel (3, 3).
        return Widen(input.At(x + offsetX, y + offsetY));
    }

    OutPixel Convert(ChannelSum color) const {
        if (input.premultiplied != output.premultiplied) {
            color = output.premultiplied ? Premultiply(color, kMax) : Unpremultiply(color, kMax);
        }
        if constexpr (PixelTraits<OutPixel>::kIsColor) {
            return ToPixel<Channel>(color);
        } else {
            return ToChannel<Channel>(ToGray(color, kMax));
        }
    }
};

}  // namespace voxtrel::dof
