#pragma once

#include "dof/pixels/Pixel.h"

namespace voxtrel::dof {

/// The part of one component's 0..1 that is selected, as the user sets it.
struct HslRange {
    double low = 0;  ///< The bounds may come in either order.
    double high = 1;
    double peak = 1;     ///< Where the weight is 1: from the lower bound at -1 to the upper at 1.
    double falloff = 1;  ///< The exponent of the slopes; 0 makes the range flat.
    double shift = 0;    ///< Added to both bounds.
};

/// Picks the colours that count as highlights.
struct HslRangeSelection {
    bool showMask = false;  ///< The selection view draws the weight, not the weighted picture.
    bool enabled = false;
    HslRange hue;
    HslRange saturation;
    HslRange lightness;
};

/// A selection in the form in which pixels are tested against it.
class PreparedSelection {
public:
    /// Float pixels can be lighter than 1, so their lightness range is left unbounded.
    PreparedSelection(const HslRangeSelection& selection, bool floatPixels);

    /// From 0 to 1, for a colour whose full intensity is 1.
    double Weight(const ChannelSum& color) const;

    template <typename Channel>
    double PixelWeight(const Argb<Channel>& pixel, bool premultiplied) const {
        constexpr double kMax = kChannelMax<Channel>;
        const Argb<Channel> color =
            premultiplied ? pixel : ToPixel<Channel>(Premultiply(pixel.template As<float>(), kMax));
        return Weight(Widen(color) / kMax);
    }

private:
    struct Range {
        Range(const HslRange& range, bool wraps);
        double Weight(double value) const;

        double lower, upper, inverseWidth, peak, falloff;
    };

    bool enabled_;
    Range hue_, saturation_, lightness_;
};

}  // namespace voxtrel::dof
