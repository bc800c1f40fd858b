#pragma once

#include <array>
#include <span>
#include <vector>

#include "c4d/scene/NodeData.h"

namespace c4d {

/// The data of a cloud: a grid with one byte for each corner of its cells.
class CloudData final : public NodeData {
public:
    bool Init() override;
    /// Always declines, so that the rest of the chunk is skipped.
    bool Read(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;

    /// A new grid of zeros. False, with nothing changed, for negative or absurd counts.
    bool AllocateVoxels(int32_t nx, int32_t ny, int32_t nz);
    /// A block from a file has the size that it was stored with, whatever the counts say.
    std::span<uint8_t> Voxels();
    const std::array<int32_t, 3>& CellCounts() const { return grid_.cells; }

private:
    struct Grid {
        bool flag = false;
        std::array<int32_t, 3> cells = {};
        std::array<int32_t, 2> values = {};
        /// Zeros are not allocated until they are asked for: a file can hold very many clouds.
        size_t byteCount = 0;
        std::vector<uint8_t> voxels;
    };

    Grid grid_;
};

class CloudGroupData final : public NodeData {
public:
    bool Init() override;
    /// Always declines, so that the rest of the chunk is skipped.
    bool Read(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;

private:
    bool flag_ = false;
};

}  // namespace c4d
