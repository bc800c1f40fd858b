#pragma once

#include <algorithm>

#include "dof/blur/ChunkBuffers.h"

namespace voxtrel::dof {

/// One tile being rendered by one thread. Its passes go row by row, and once the host has asked to
/// stop, the rest of them do nothing.
class Chunk {
public:
    Chunk(const VuzavovadiHost& host, const PaddedTile& tile, const ChunkBuffers& buffers,
          int tileIndex, int jobCount)
        : tile(tile),
          buffers(buffers),
          host_(host),
          done_(kNominalPasses * tile.height * tileIndex),
          total_(kNominalPasses * tile.height * jobCount) {}

    DofStatus Status() const { return status_; }

    template <typename Step>
    void RunPass(Step renderRow) {
        if (status_ != DofStatus::Ok) return;
        status_ = host_.ForEachRow(tile.height, done_, total_, renderRow);
        done_ += tile.height;
    }

    /// Too quick to count as progress.
    void ClearLists() {
        for (int y = 0; y < tile.height && status_ == DofStatus::Ok; ++y) {
            std::fill_n(&buffers.listHeads[tile.Index(0, y)], tile.width, kEndOfList);
            status_ = host_.CheckContinue(done_, total_);
        }
    }

    const PaddedTile tile;
    const ChunkBuffers& buffers;

private:
    static constexpr int64_t kNominalPasses = 5;

    const VuzavovadiHost& host_;
    int64_t done_;
    int64_t total_;
    DofStatus status_ = DofStatus::Ok;
};

}  // namespace voxtrel::dof
