/*
 * Decides whether a padded tile fits the 16-bit positions and 32-bit links of the records, and
 * obtains the buffers that its passes share.
 */
#include "dof/blur/ChunkBuffers.h"

namespace voxtrel::dof {

bool ChunkBuffers::CanHold(int paddedWidth, int paddedHeight) {
    // As the bytes of all records fit in 32 bits, each pixel's index stays below `kEndOfList`. The
    // product is computed in 64 bits and cannot wrap.
    return paddedWidth <= kLongestTileSide && paddedHeight <= kLongestTileSide &&
           sizeof(BlurPixel) * uint64_t(paddedWidth) * paddedHeight <= UINT32_MAX;
}

bool ChunkBuffers::Allocate(const VuzavovadiHost& host, const PaddedTile& tile, bool highlights,
                            bool wideFootprints) {
    const auto obtain = [&]<typename T>(HostArray<T>& buffer, uint64_t count) {
        buffer = host.Alloc<T>(count);
        return bool(buffer);
    };
    const uint64_t all = tile.PixelCount();
    const uint64_t interior = tile.InteriorCount();
    // The chain ends at the first buffer that cannot be had, and a tile that is too large asks for
    // none.
    return CanHold(tile.width, tile.height) && obtain(records, all * sizeof(BlurPixel)) &&
           obtain(listHeads, all) && obtain(levels, all) && obtain(composite, interior) &&
           obtain(coverage, interior) && obtain(rowMinima, tile.width) &&
           (!highlights || (obtain(highlightWeights, all) && obtain(highlightMix, interior))) &&
           (!wideFootprints || obtain(closings, all));
}

}  // namespace voxtrel::dof
