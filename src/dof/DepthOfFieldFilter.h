#pragma once

#include <vector>

#include "dof/FilterInputs.h"
#include "dof/blur/ChunkBuffers.h"
#include "dof/blur/TileSet2D.h"

namespace voxtrel::dof {

/// Draws the lens blur, or one of the views that help to set it up, for `uint8_t`, `uint16_t` or
/// `float` channels. It renders once, and holds none of the host's memory afterwards.
template <typename Channel>
class DepthOfFieldFilter {
public:
    DepthOfFieldFilter(VuzavovadiHost& host, const FilterInputs<Channel>& inputs)
        : host_(host), inputs_(inputs) {}

    DofStatus Render();

    /// The grid that the blur ended up with.
    const TileSet2D& GetTiles() const { return tiles_; }

private:
    DofStatus InitAll();
    bool BuildCurves();
    DofStatus BuildPolygonKernels();
    DofStatus BuildImageKernels();

    DofStatus RenderView();
    DofStatus RenderLensBlur();
    DofStatus InitMemory();
    void FreeMemory();
    DofStatus RenderCallback(int job, int jobCount, int thread);

    VuzavovadiHost& host_;
    const FilterInputs<Channel> inputs_;
    const DepthOfFieldParams& params_ = inputs_.params;
    RenderTables tables_;
    TileSet2D tiles_;
    bool wideFootprints_ = false;             ///< The tiles' margins are narrower than the blur.
    std::vector<ChunkBuffers> chunkBuffers_;  ///< One set for each thread.
    std::atomic<int> nextTile_ = 0;
};

}  // namespace voxtrel::dof
