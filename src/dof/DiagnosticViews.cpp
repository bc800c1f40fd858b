/*
 * Draws the pictures that help to set up the blur, straight into the output and without tiles. The
 * depth and focus views shade each pixel from the shared depth sampler, which must be built
 * beforehand. The aperture view makes a temporary kernel scaled to the frame and turns its steps
 * back into filled rows. The selection view runs the highlight filter and then makes its result
 * opaque.
 */
#include "dof/DiagnosticViews.h"

#include <algorithm>
#include <cmath>

#include "dof/aperture/ImageKernel.h"
#include "dof/filters/HslRangeSelectionFilter.h"

namespace voxtrel::dof {
namespace {

/// A footprint that reaches no further than this leaves its pixel sharp.
constexpr double kSharpExtent = 1.5;

template <typename Channel>
Argb<Channel> OpaqueGray(double intensity) {
    return ToPixel<Channel>(ChannelSum{1, intensity, intensity, intensity} * kChannelMax<Channel>);
}

/// 100 pixels in a frame of 640 x 480, and never more than fits.
Extent PreviewExtent(const DepthOfFieldParams& params, int width, int height, double pixelAspect) {
    const double fullWidth = width * params.scaleX;
    const double fullHeight = height * params.scaleY;
    // A frame of 1920 x 1080 at scale 1 gives 50 * (3 + 2.25) = 262.5. One of 2000 x 200 would
    // give 177, so the height limits it to 99.
    double radius = 50 * (fullWidth / 640 + fullHeight / 480);
    if (fullWidth < 2 * radius) radius = fullWidth / 2 - 1;
    if (fullHeight < 2 * radius) radius = fullHeight / 2 - 1;
    // Very flat frames need the lower bound: at 640 x 1 the radius becomes 1 / 2 - 1 = -0.5, which
    // is raised to 0.
    return {std::max(radius / (pixelAspect * params.scaleX) * (1 + params.stretch), 0.0),
            std::max(radius / params.scaleY * (1 - params.stretch), 0.0)};
}

template <typename Channel>
DofStatus BuildPreviewKernel(ApertureKernel& kernel, const FilterInputs<Channel>& inputs,
                             VuzavovadiHost& host) {
    const DepthOfFieldParams& params = inputs.params;
    const Extent extent =
        PreviewExtent(params, inputs.output.width, inputs.output.height, inputs.source.pixelAspect);

    if (inputs.apertureImage.IsEmpty()) {
        auto memory = host.Alloc<std::byte>(KernelBytes(params.aperture, extent));
        if (!memory) return DofStatus::Error;
        const DofStatus status =
            BuildPolygonKernel(kernel, memory.get(), params.aperture, extent, host);
        // The kernel's pointers lead into this block, so it has to own the block to remain usable
        // after the return.
        kernel.ownMemory = std::move(memory);
        return status;
    }

    ZoomFilter<Argb<Channel>> zoom(host, inputs.apertureImage);
    if (const DofStatus status = zoom.Prepare(); status != DofStatus::Ok) return status;
    // The extra 1 makes the size odd, which leaves a middle pixel: an extent of 3.2 gives 9.
    return BuildFittedKernel(kernel, zoom, 2 * int(std::ceil(extent.x)) + 1,
                             2 * int(std::ceil(extent.y)) + 1, host);
}

template <typename Channel>
void DrawKernelRow(std::span<const SpanStep> steps, const ColorArray<Channel>& output, int y) {
    int x = 0;
    float value = 0;
    for (const SpanStep& step : steps) {
        // Steps hold changes, so `value` is their running sum. In a row 10 wide, +1 at column -2
        // and -1 at column 3 paint pixels 3 to 7 white. A step left of the frame paints nothing
        // but still counts towards the sum.
        const int end = std::min(output.width / 2 + step.column, output.width);
        for (; x < end; ++x) output.At(x, y) = OpaqueGray<Channel>(value);
        value += step.weightedDelta;
    }
    // Only one pixel takes the value left after the last step. Those beyond it keep the black that
    // `DrawAperture` filled in first.
    if (x < output.width) output.At(x, y) = OpaqueGray<Channel>(value);
}

template <typename Channel, typename Shader>
DofStatus DrawPixels(const VuzavovadiHost& host, const ColorArray<Channel>& output, Shader shade) {
    return host.ForEachRow(output.height, 0, output.height, [&](int y) {
        for (int x = 0; x < output.width; ++x) output.At(x, y) = shade(x, y);
    });
}

}  // namespace

template <typename Channel>
DofStatus DiagnosticViews<Channel>::DrawAperture() const {
    ApertureKernel kernel;
    const DofStatus status = BuildPreviewKernel(kernel, inputs, host);
    if (status != DofStatus::Ok) return status;

    const ColorArray<Channel>& output = inputs.output;
    for (int y = 0; y < output.height; ++y) {
        std::fill_n(&output.At(0, y), output.width, OpaqueGray<Channel>(0));
        const int row = y - output.height / 2;
        // A kernel without rows has its first at 0 and its last at -1, so no row passes and the
        // picture stays black.
        if (row >= kernel.firstRow && row <= kernel.lastRow)
            DrawKernelRow(kernel.Row(row), output, y);
    }
    return DofStatus::Ok;
}

template <typename Channel>
DofStatus DiagnosticViews<Channel>::DrawDepth() const {
    const ColorArray<Channel>& source = inputs.source;
    return DrawPixels(host, inputs.output, [&](int x, int y) {
        // The sampler expects positions in the frame, hence the source's origin is added to the
        // output's coordinates.
        return OpaqueGray<Channel>(depth.NormalizedDepth(source.originX + x, source.originY + y));
    });
}

template <typename Channel>
DofStatus DiagnosticViews<Channel>::DrawFocus() const {
    const ColorArray<Channel>& source = inputs.source;
    const DepthOfFieldParams& params = inputs.params;
    return DrawPixels(host, inputs.output, [&](int x, int y) {
        const Extent extent =
            params.LevelExtent(depth.LevelAt(source.originX + x, source.originY + y));
        // Multiplying by the scales undoes the division in `LevelExtent`, so the threshold applies
        // to full-size pixels. With the focus at 100, an amount of 51 and no stretch, levels 98 to
        // 102 stay sharp: two levels away gives 1.4, three give 1.6.
        const bool blurred =
            extent.x * params.scaleX > kSharpExtent || extent.y * params.scaleY > kSharpExtent;
        const double tint = blurred ? 0 : kChannelMax<Channel>;
        // Reads the source at the output's coordinates, which relies on both having the same size.
        // An 8-bit value of 100 averages to 177.5 where sharp and to 50 where blurred.
        return ToPixel<Channel>(
            Widen(source.At(x, y)).MapColor([tint](double value) { return (value + tint) / 2; }));
    });
}

template <typename Channel>
DofStatus DiagnosticViews<Channel>::DrawSelection() const {
    const ColorArray<Channel>& output = inputs.output;
    const HslRangeSelectionFilter<Channel> filter{host, inputs.source, output,
                                                  inputs.selectionSource, inputs.params.selection};
    DofStatus status = filter.Render();
    for (int y = 0; y < output.height && status == DofStatus::Ok; ++y) {
        // Must follow the filter, which writes to these same output pixels. A failed filter skips
        // the loop and its status is returned.
        for (int x = 0; x < output.width; ++x) output.At(x, y).alpha = Channel(output.kMax);
        status = host.CheckContinue(100, 100);
    }
    return status;
}

template struct DiagnosticViews<uint8_t>;
template struct DiagnosticViews<uint16_t>;
template struct DiagnosticViews<float>;

}  // namespace voxtrel::dof
