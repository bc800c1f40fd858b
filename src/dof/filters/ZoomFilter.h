/*
 * Averages the input over one box per output pixel, taking the averages from a summed-area table.
 * `Prepare` must succeed before the first `Render`, since it builds the table and keeps the
 * progress range into which later calls report. The edge modes are fixed at construction.
 */
#pragma once

#include <algorithm>

#include "dof/pixels/SummedAreaTable.h"

namespace voxtrel::dof {

/// Resamples a grey or colour picture into grey ones by averaging boxes, centre on centre. One
/// `Prepare` serves any number of outputs.
template <typename InPixel>
class ZoomFilter {
public:
    using Channel = typename PixelTraits<InPixel>::Channel;

    ZoomFilter(VuzavovadiHost& host, const PixelArray<InPixel>& input,
               EdgeMode edgeX = EdgeMode::Skip, EdgeMode edgeY = EdgeMode::Skip)
        : host_(host), input_(input), table_(input, edgeX, edgeY) {}

    /// Reports the first half of `progress`, and leaves the second to the resampling.
    DofStatus Prepare(ProgressRange progress = {}) {
        progress_ = progress;
        // Doubling both numbers makes the build fill the first half: base 0 of 1 becomes step 0 of
        // 2.
        return table_.Build(host_, {2 * progress.base, 2 * progress.scale});
    }

    /// The scales are input pixels per output pixel.
    DofStatus Render(const PixelArray<Channel>& output, double scaleX, double scaleY) const {
        return host_.RunThreads(host_.CpuCount(output.height), [&](int band, int bands, int) {
            // The last band takes the remainder: 10 rows in 4 bands start at 0, 2, 4 and 6, and
            // the last band has 4 rows.
            const int first = band * (output.height / bands);
            const int rows = band + 1 < bands ? output.height / bands : output.height - first;
            // For an input 100 rows high and the default progress, output row 0 reports 100 of
            // 200, where the build's half ends.
            return host_.ForEachRow(rows, first + input_.height * (2 * progress_.base + 1),
                                    input_.height * progress_.scale * 2,
                                    [&](int y) { RenderRow(output, first + y, scaleX, scaleY); });
        });
    }

    /// Shows the whole input, in its own proportions.
    DofStatus RenderToFit(const PixelArray<Channel>& output) const {
        // The larger ratio wins, so both sides fit: 400 x 200 into 100 x 100 gives a scale of 4,
        // and the picture fills 50 of the 100 rows.
        const double scale =
            std::max(double(input_.height) / output.height, double(input_.width) / output.width);
        return Render(output, scale, scale);
    }

private:
    static constexpr double kMax = kChannelMax<Channel>;

    static double ToInput(int position, int outputSize, int inputSize, double scale) {
        // Output pixel `outputSize / 2` gets a box centred on `inputSize / 2`. For sizes 100 and
        // 400 at scale 4, pixel 50 spans 198 to 202.
        return (position - outputSize / 2 - 0.5) * scale + inputSize / 2;
    }

    void RenderRow(const PixelArray<Channel>& output, int y, double scaleX, double scaleY) const {
        const double top = ToInput(y, output.height, input_.height, scaleY);
        const double bottom = ToInput(y + 1, output.height, input_.height, scaleY);
        for (int x = 0; x < output.width; ++x) {
            const double left = ToInput(x, output.width, input_.width, scaleX);
            // The same formula gives the next pixel's left edge, so boxes meet without gap or
            // overlap.
            const double right = ToInput(x + 1, output.width, input_.width, scaleX);
            auto average = table_.AreaAverage(left, right, top, bottom);
            if constexpr (PixelTraits<InPixel>::kIsColor) {
                if (!output.premultiplied) average = Unpremultiply(average, kMax);
                output.At(x, y) =
                    ToChannel<Channel>(ToGray(ClampPixelChannels(average, kMax), kMax));
            } else {
                output.At(x, y) = ToChannel<Channel>(float(average));
            }
        }
    }

    VuzavovadiHost& host_;
    PixelArray<InPixel> input_;
    SummedAreaTable<InPixel> table_;
    ProgressRange progress_;
};

}  // namespace voxtrel::dof
