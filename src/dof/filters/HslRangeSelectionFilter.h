/*
 * Renders a view of a colour selection, with one work item per output row. `Shade` takes the input
 * pixel and, if the selection is enabled, combines it with the weight that `WeightAt` finds. Input
 * and output share pixel indices, while the selection picture is aligned through the origins.
 */
#pragma once

#include "dof/host/VuzavovadiHost.h"
#include "dof/pixels/HslRangeSelection.h"
#include "dof/pixels/PixelArray.h"

namespace voxtrel::dof {

/// Draws what a selection takes: the input dimmed by each pixel's weight, or the weight itself.
template <typename Channel>
struct HslRangeSelectionFilter {
    DofStatus Render(ProgressRange progress = {}) const {
        // Prepared once per render; the threads share it and only read it.
        const PreparedSelection prepared(selection, std::floating_point<Channel>);
        return host.RunThreads(output.height, [&](int y, int rows, int) {
            for (int x = 0; x < output.width; ++x) {
                output.At(x, y) = ToPixel<Channel>(Shade(prepared, x, y));
            }
            return host.CheckContinue(y + rows * progress.base, rows * progress.scale);
        });
    }

    VuzavovadiHost& host;
    ColorArray<Channel> input;
    ColorArray<Channel> output;
    ColorArray<Channel> selectionPicture;  ///< Whose colours are tested.
    HslRangeSelection selection;

private:
    static constexpr double kMax = kChannelMax<Channel>;

    double WeightAt(const PreparedSelection& prepared, int x, int y) const {
        // With the output's origin at 10 and the selection picture's at 4, x = 2 tests column 8.
        x += output.originX - selectionPicture.originX;
        y += output.originY - selectionPicture.originY;
        if (!selectionPicture.Contains(x, y)) return 0;
        return prepared.PixelWeight(selectionPicture.At(x, y), selectionPicture.premultiplied);
    }

    ChannelSum Shade(const PreparedSelection& prepared, int x, int y) const {
        if (!input.Contains(x, y)) return {};
        const ChannelSum pixel = Widen(input.At(x, y));
        const ChannelSum color = pixel * (pixel.alpha / kMax);
        // A disabled selection tests no colours: its mask is full white.
        if (!selection.enabled) return selection.showMask ? ChannelSum{1, 1, 1, 1} * kMax : color;

        const double weight = WeightAt(prepared, x, y);
        if (!selection.showMask) return color * weight;
        // Where `kMax` is 255, a weight of 0.5 gives 127.5 in each colour channel.
        return color.MapColor([weight](double) { return weight * kMax; });
    }
};

}  // namespace voxtrel::dof
