/*
 * Turns a picture's values into the step lists of an `ApertureKernel`: each row keeps only the
 * columns where its value changes, followed by an empty entry as its end. `BuildFittedKernel`
 * first has a filter render its picture at the wanted size into temporary pixels, then passes
 * those to `BuildImageKernel`, which allocates the kernel's memory and fills it row by row.
 */
#pragma once

#include <cmath>

#include "dof/aperture/ApertureKernel.h"
#include "dof/filters/ZoomFilter.h"

namespace voxtrel::dof {

/// Makes a kernel of a grey picture's values, in memory of its own. Here a step's `plainDelta` is
/// the value after the step, and the kernel's `sum` is the sum of those.
template <typename Channel>
DofStatus BuildImageKernel(ApertureKernel& kernel, const PixelArray<Channel>& image,
                           const VuzavovadiHost& host) {
    constexpr float kSmallestChange = 0.002f;
    const int halfWidth = image.width / 2;
    const int halfHeight = image.height / 2;
    // A row takes at most one step for each column, one that closes it and one end entry, hence
    // the width plus 2.
    const uint64_t mostSteps = uint64_t(image.height) * (image.width + 2);

    kernel = {.firstRow = -halfHeight, .lastRow = -halfHeight, .halfHeight = halfHeight};
    kernel.ownMemory = host.Alloc<std::byte>(ApertureKernel::Bytes(image.height, mostSteps));
    if (!kernel.ownMemory) return DofStatus::Error;
    kernel.SetMemory(kernel.ownMemory.get(), image.height);

    DofStatus status = DofStatus::Ok;
    int used = 0;
    double sum = 0;
    for (int y = 0; y < image.height && status == DofStatus::Ok; ++y) {
        const int start = used;
        float level = 0;
        for (int x = 0; x < image.width; ++x) {
            const float value = float(image.At(x, y) / kChannelMax<Channel>);
            // The comparison is with the last stored value, not the last pixel, so a slow ramp
            // still gets steps: of 0.001, 0.0015 and 0.003, the third is stored. A NaN is skipped.
            if (!(std::abs(value - level) > kSmallestChange)) continue;
            kernel.entries[used++] = {value - level, value, x - halfWidth};
            sum += value;
            level = value;
        }
        // Brings the row back to 0 one column past its last pixel. For the values 0, 0.5, 0.5, 1
        // the steps are +0.5 at column -1, +0.5 at 1 and -1 at 2.
        if (level != 0) kernel.entries[used++] = {-level, level, image.width - halfWidth};

        kernel.rowStarts[y] = start;
        kernel.rowCounts[y] = used - start;
        if (used > start) {
            kernel.lastRow = y - halfHeight;
        } else if (kernel.firstRow == y - halfHeight) {
            // Only empty rows at the top move the start. If all rows are empty, `firstRow` ends up
            // beyond `lastRow`.
            ++kernel.firstRow;
        }
        kernel.entries[used++] = {};
        status = host.CheckContinue(50, 100);
    }
    kernel.SetSum(sum);
    return status;
}

/// Makes a kernel of a prepared zoom filter's picture, fitted into `width` x `height` pixels.
template <typename Pixel>
DofStatus BuildFittedKernel(ApertureKernel& kernel, const ZoomFilter<Pixel>& picture, int width,
                            int height, const VuzavovadiHost& host) {
    using Channel = typename ZoomFilter<Pixel>::Channel;
    width = std::max(width, 1);
    height = std::max(height, 1);
    const HostArray<Channel> pixels = host.Alloc<Channel>(uint64_t(width) * height);
    if (!pixels) return DofStatus::Error;

    const auto fitted = PixelArray<Channel>::Packed(pixels.get(), width, height);
    const DofStatus status = picture.RenderToFit(fitted);
    return status == DofStatus::Ok ? BuildImageKernel(kernel, fitted, host) : status;
}

}  // namespace voxtrel::dof
