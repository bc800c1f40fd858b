/*
 * Runs one render from checks to clean-up. `Render` rejects unusable radii, lets `InitAll` build
 * the curves and kernels, and has `RenderView` draw either the blur or a diagnostic view. The blur
 * divides the output into tiles and looks for a grid whose buffers fit in memory; its workers then
 * draw tiles from a shared counter. During that phase the tables and inputs are shared, while each
 * thread writes to its own set of buffers. The order matters: the tables come before the views,
 * and the buffers before the workers.
 */
#include "dof/DepthOfFieldFilter.h"

#include <fmt/core.h>

#include "dof/DiagnosticViews.h"
#include "dof/aperture/ImageKernel.h"
#include "dof/blur/TileRenderer.h"
#include "dof/filters/CopyImageFilter.h"
#include "dof/host/DofLog.h"

namespace voxtrel::dof {

template <typename Channel>
DofStatus DepthOfFieldFilter<Channel>::Render() {
    const TraceScope trace("render()");
    Trace(fmt::format("render frame:0 size:{}x{}", inputs_.source.width, inputs_.source.height));
    // An empty picture counts as success, even with radii that the next check would refuse.
    if (inputs_.source.IsEmpty() || inputs_.output.IsEmpty()) return trace.Return(DofStatus::Ok);
    // Has to come before `InitAll`, which sizes the kernels from these radii and converts them to
    // int.
    if (!params_.HasUsableRadii(inputs_.output.pixelAspect)) return trace.Return(DofStatus::Error);

    DofStatus status = InitAll();
    if (status == DofStatus::Ok) status = RenderView();
    // Reached after a failure as well, so the host gets its memory back in either case. The
    // earlier returns need no clean-up because nothing has been allocated by then.
    tables_ = {};
    return trace.Return(status);
}

template <typename Channel>
DofStatus DepthOfFieldFilter<Channel>::InitAll() {
    const TraceScope trace("init_all()");
    if (!BuildCurves()) return trace.Return(DofStatus::Error);
    // Only these two modes read the level kernels. The aperture view builds a kernel of its own
    // size, and the others need no more than the curves and the depth.
    if (params_.viewMode != ViewMode::LensBlur && params_.viewMode != ViewMode::Coverage) {
        return trace.Return(DofStatus::Ok);
    }
    return trace.Return(inputs_.apertureImage.IsEmpty() ? BuildPolygonKernels()
                                                        : BuildImageKernels());
}

template <typename Channel>
bool DepthOfFieldFilter<Channel>::BuildCurves() {
    constexpr double kMax = kChannelMax<Channel>;
    return tables_.decode.Build(host_, [](double x) { return kMax * DecodeRec709(x); }) &&
           tables_.encode.Build(host_, [](double x) { return kMax * EncodeRec709(x); }) &&
           tables_.depth.Build(host_, inputs_.depth, params_.depth);
}

template <typename Channel>
DofStatus DepthOfFieldFilter<Channel>::BuildPolygonKernels() {
    std::array<Extent, kDepthLevelCount> extents;
    // Running totals in 64 bits: kernels of 100 and 60 bytes give the offsets 0, 100 and 160. Each
    // entry is where a level starts, and the last is the size of the whole block.
    std::array<uint64_t, kDepthLevelCount + 1> offsets{};
    for (int level = 0; level < kDepthLevelCount; ++level) {
        extents[level] = params_.LevelExtent(level, inputs_.output.pixelAspect);
        offsets[level + 1] = offsets[level] + KernelBytes(params_.aperture, extents[level]);
    }
    // One block holds the kernels of all levels. They only point into it, so it must live as long
    // as they are used; `Render` drops both together.
    tables_.kernelMemory = host_.Alloc<std::byte>(offsets.back());

    DofStatus status = tables_.kernelMemory ? DofStatus::Ok : DofStatus::Error;
    for (int level = 0; level < kDepthLevelCount && status == DofStatus::Ok; ++level) {
        status = BuildPolygonKernel(tables_.kernels[level], &tables_.kernelMemory[offsets[level]],
                                    params_.aperture, extents[level], host_);
    }
    return status;
}

template <typename Channel>
DofStatus DepthOfFieldFilter<Channel>::BuildImageKernels() {
    const ColorArray<Channel>& picture = inputs_.apertureImage;
    // Widened before multiplying, because 50000 x 50000 pixels would already overflow an int.
    const auto pixels = host_.Alloc<Channel>(uint64_t(picture.width) * picture.height);
    if (!pixels) return DofStatus::Error;
    const auto gray = PixelArray<Channel>::Packed(pixels.get(), picture.width, picture.height);

    ZoomFilter<Channel> zoom(host_, gray);
    // Only this copy fills `gray`, so it must come before `Prepare`, which works on the zoom
    // filter's picture.
    DofStatus status = CopyImageFilter<Channel, Channel>{host_, picture, gray}.Render();
    if (status == DofStatus::Ok) status = zoom.Prepare();
    for (int level = 0; level < kDepthLevelCount && status == DofStatus::Ok; ++level) {
        const Extent extent = params_.LevelExtent(level, inputs_.output.pixelAspect);
        // An extent reaches to both sides of the pixel, hence the doubling: 3.2 rounds up to 4 and
        // gives 8.
        status = BuildFittedKernel(tables_.kernels[level], zoom, 2 * int(std::ceil(extent.x)),
                                   2 * int(std::ceil(extent.y)), host_);
    }
    return status;
}

template <typename Channel>
DofStatus DepthOfFieldFilter<Channel>::RenderView() {
    using Copy = CopyImageFilter<Channel, Argb<Channel>>;
    const DiagnosticViews<Channel> views{host_, inputs_, tables_.depth};
    switch (params_.viewMode) {
        case ViewMode::LensBlur:
        case ViewMode::Coverage:
            return params_.Blurs() ? RenderLensBlur()
                                   : Copy{host_, inputs_.source, inputs_.output}.Render();
        case ViewMode::Aperture: return views.DrawAperture();
        case ViewMode::Depth: return views.DrawDepth();
        case ViewMode::Focus: return views.DrawFocus();
        case ViewMode::Selection:
        case ViewMode::SelectionAlias: return views.DrawSelection();
    }
    return DofStatus::Ok;
}

template <typename Channel>
DofStatus DepthOfFieldFilter<Channel>::RenderLensBlur() {
    const auto [marginX, marginY] = params_.OverflowMargin(inputs_.output.pixelAspect);
    tiles_.Init(inputs_.output.width, inputs_.output.height,
                {-int(marginX), int(marginX), -int(marginY), int(marginY)}, host_.CpuCount());
    // Compares the margins that the grid settled on with those asked for. It must be known before
    // `InitMemory`, which passes it to the buffers.
    wideFootprints_ = tiles_.overflow.right < int(marginX) || tiles_.overflow.bottom < int(marginY);
    // The buffers' size depends on the grid, so a failed allocation is answered with another grid.
    // The render gives up only when `Increase` has none left to offer.
    while (InitMemory() != DofStatus::Ok) {
        if (!tiles_.Increase()) return DofStatus::Error;
    }

    // Must match the count in `InitMemory`, since `RenderCallback` picks its buffers by thread
    // number. Three tiles on eight processors give three jobs and three sets.
    const int jobCount = std::min(tiles_.Count(), tiles_.cpus);
    Trace(fmt::format("thread count  = {}", jobCount));
    Trace(fmt::format("highlights={:d}", params_.BoostsHighlights()));
    nextTile_ = 0;
    const DofStatus status = host_.RunThreads(jobCount, [this](int job, int jobs, int thread) {
        return RenderCallback(job, jobs, thread);
    });
    // Relies on `RunThreads` returning only after its last job has ended, as the jobs still use
    // these buffers.
    FreeMemory();
    return status;
}

template <typename Channel>
DofStatus DepthOfFieldFilter<Channel>::InitMemory() {
    const TraceScope trace(fmt::format("init_memory (cpus: {})", tiles_.cpus));
    // Each set is sized for the largest padded tile, so whichever thread draws a tile can hold it.
    // The allocation happens here, before the workers start, because the callbacks promise
    // `Allocate` only to the rendering thread.
    const PaddedTile largest = tiles_.Pad(tiles_.LargestTile());
    // The pool's threads that take part are numbered from 0, and there are no more than tiles.
    chunkBuffers_.resize(std::min(tiles_.Count(), tiles_.cpus));
    for (ChunkBuffers& buffers : chunkBuffers_) {
        if (buffers.Allocate(host_, largest, params_.BoostsHighlights(), wideFootprints_)) continue;
        // Sets that did succeed are given back too, so that the next attempt starts with that
        // memory available.
        FreeMemory();
        return trace.Return(DofStatus::Error);
    }
    return trace.Return(DofStatus::Ok);
}

template <typename Channel>
void DepthOfFieldFilter<Channel>::FreeMemory() {
    Trace(fmt::format("free_memory (cpus: {})", tiles_.cpus));
    chunkBuffers_.clear();
}

template <typename Channel>
DofStatus DepthOfFieldFilter<Channel>::RenderCallback(int job, int jobCount, int thread) {
    Trace(fmt::format("tread index: {} - Entering render callback", job));
    // The atomic increment hands each tile to one worker, and quick workers simply take more. Each
    // worker that runs out has counted one too far: four tiles and two workers leave the counter
    // at 6.
    for (int tile = nextTile_++; tile < tiles_.Count(); tile = nextTile_++) {
        Trace(fmt::format("tread index: {} - calling render chunk for tile {} of {}", job, tile,
                          tiles_.Count()));
        const std::string place = fmt::format(
            "thread_index ({}), thread_iterations ({}), threadID ({})", tile, jobCount, thread);
        Trace(fmt::format("tread index: {} - entering render_chunk ({}", tile, place));

        Chunk chunk(host_, tiles_.Pad(tiles_.TileRect(tile)), chunkBuffers_[thread], tile,
                    jobCount);
        RenderChunk(chunk, inputs_, tables_);

        Trace(fmt::format("tread index: {} - return ({}) {}", tile, int(chunk.Status()), place));
        // Ends this worker's loop only. The others keep taking tiles until one of theirs fails or
        // none is left.
        if (chunk.Status() != DofStatus::Ok) return chunk.Status();
    }
    return DofStatus::Ok;
}

// The member functions are defined in this source file, so another channel type needs its own line
// here, and one for `DiagnosticViews` too.
template class DepthOfFieldFilter<uint8_t>;
template class DepthOfFieldFilter<uint16_t>;
template class DepthOfFieldFilter<float>;

}  // namespace voxtrel::dof
