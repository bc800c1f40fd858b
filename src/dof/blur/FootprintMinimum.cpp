// Each pixel's node moves down its footprint, and waits in the list of the column at which its
// span in that row ends. One running minimum leftwards from a column then answers all its nodes.

#include "dof/blur/FootprintMinimum.h"

#include <algorithm>
#include <utility>

namespace voxtrel::dof {
namespace {

// One pixel's place in the scan. It is in at most one list at a time, so a single link is enough.
struct FootprintNode {
    ListLink next;
    uint16_t x, y;
    uint16_t left;  ///< Where its span begins in the row that it waits for.
    uint8_t level;
    uint8_t minLevel;
};

class FootprintScan {
public:
    FootprintScan(const Chunk& chunk, const LevelKernels& kernels)
        : tile_(chunk.tile),
          kernels_(kernels),
          nodes_(chunk.buffers.RecordsAs<FootprintNode>()),
          heads_(chunk.buffers.listHeads.get()),
          levels_(chunk.buffers.levels.get()),
          minima_(chunk.buffers.rowMinima.get()) {}

    // The node begins with the pixel's own level as its minimum, which therefore stands if no row
    // of the footprint falls within the tile. Rows above the tile are skipped.
    void Start(int x, int y, uint8_t level) const {
        const auto index = ListLink(tile_.Index(x, y));
        levels_[index] = level;
        nodes_[index] = {kEndOfList, uint16_t(x), uint16_t(y), 0, level, level};

        const ApertureKernel& kernel = kernels_[level];
        const int row = NextRowWithSteps(kernel, std::max(kernel.firstRow, -y));
        if (row <= kernel.lastRow && x + kernel.Row(row).front().column < tile_.width) {
            Enlist(index, row);
        }
    }

    void ScanRow(int y) const {
        const uint8_t* levels = levels_ + tile_.Index(0, y);
        for (int x = 0; x < tile_.width; ++x) {
            // The minimum is carried leftwards only as far as some node asks.
            int reached = x;
            // From here `minima_[k]` becomes the lowest level from column k to x. For the levels
            // 5, 3, 7, 4 and x = 3, a node whose span begins at 2 gets 4 and one that begins at 1
            // gets 3. Later nodes reuse what is already filled in, so their order in the list does
            // not matter.
            uint8_t lowest = minima_[x] = levels[x];
            for (ListLink index = heads_[tile_.Index(x, y)]; index != kEndOfList;) {
                FootprintNode& node = nodes_[index];
                if (node.next != kEndOfList) __builtin_prefetch(&nodes_[node.next]);
                for (const int left = node.left; reached > left; minima_[reached] = lowest) {
                    lowest = std::min(lowest, levels[--reached]);
                }
                node.minLevel = std::min(node.minLevel, minima_[node.left]);

                const ApertureKernel& kernel = kernels_[node.level];
                const int row = NextRowWithSteps(kernel, y - node.y + 1);
                // The link is read before `Enlist` overwrites it. The node moves to a row farther
                // down, never into the list being walked.
                const ListLink moving = std::exchange(index, node.next);
                if (row <= kernel.lastRow) Enlist(moving, row);
            }
        }
    }

    // Has to wait until all rows are scanned, because `ScanRow` still reads the pixels' own levels
    // from the same array.
    void StoreRow(int y) const {
        for (size_t i = tile_.Index(0, y); i < tile_.Index(0, y + 1); ++i) {
            levels_[i] = nodes_[i].minLevel;
        }
    }

private:
    // Gives `lastRow + 1` when no row with steps is left.
    static int NextRowWithSteps(const ApertureKernel& kernel, int row) {
        while (row <= kernel.lastRow && kernel.Row(row).empty()) ++row;
        return row;
    }

    void Enlist(ListLink index, int row) const {
        FootprintNode& node = nodes_[index];
        const int y = node.y + row;
        if (y >= tile_.height) return;

        const auto steps = kernels_[node.level].Row(row);
        const int right = std::clamp(node.x + steps.back().column, 0, tile_.width - 1);
        // Cuts the span to the tile, and never lets it begin to the right of the column whose list
        // holds the node.
        node.left = uint16_t(std::clamp(node.x + steps.front().column, 0, right));
        node.next = std::exchange(heads_[tile_.Index(right, y)], index);
    }

    const PaddedTile tile_;
    const LevelKernels& kernels_;
    FootprintNode* const nodes_;
    ListLink* const heads_;
    uint8_t* const levels_;
    uint8_t* const minima_;
};

}  // namespace

void FindFootprintMinima(Chunk& chunk, const LevelKernels& kernels,
                         const std::function<uint8_t(int x, int y)>& levelAt) {
    const FootprintScan scan(chunk, kernels);
    // The lists must be empty before the first pass links nodes into them. That pass has to finish
    // before the scan, since a footprint can begin in rows above its pixel.
    chunk.ClearLists();
    chunk.RunPass([&](int y) {
        for (int x = 0; x < chunk.tile.width; ++x) scan.Start(x, y, levelAt(x, y));
    });
    chunk.RunPass([&](int y) { scan.ScanRow(y); });
    chunk.RunPass([&](int y) { scan.StoreRow(y); });
}

}  // namespace voxtrel::dof
