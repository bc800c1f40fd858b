#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "dof/host/VuzavovadiHost.h"

namespace voxtrel::dof {

/// A column at which a kernel row's value changes.
struct SpanStep {
    static constexpr int32_t kEndOfRow = (1 << 30) - 1;

    bool EndsRow() const { return column >= kEndOfRow; }
    bool operator==(const SpanStep&) const = default;

    float weightedDelta = 0;
    float plainDelta = 0;  ///< Of the bare outline, before its middle or its rim is dimmed.
    int32_t column = kEndOfRow;
};

/// The footprint over which a pixel is spread. Only the changes along each row are stored, so the
/// blur's cost follows the aperture's outline and not its area. Rows and columns count from the
/// pixel. Each row's steps end with a default `SpanStep`, and the next row's follow directly.
struct ApertureKernel {
    /// What `SetMemory` needs.
    static constexpr uint64_t Bytes(uint64_t rows, uint64_t steps) {
        return rows * 2 * sizeof(int32_t) + steps * sizeof(SpanStep);
    }

    /// Lays the three arrays out in `memory`.
    void SetMemory(std::byte* memory, int rows) {
        rowCounts = reinterpret_cast<int32_t*>(memory);
        rowStarts = rowCounts + rows;
        entries = reinterpret_cast<SpanStep*>(rowStarts + rows);
    }

    void SetSum(double total) {
        sum = total;
        inverseSum = total != 0 ? 1 / total : 0;
    }

    int32_t RowStart(int row) const { return rowStarts[row + halfHeight]; }

    /// For a row from `firstRow` to `lastRow`. It can be empty.
    std::span<const SpanStep> Row(int row) const {
        return {entries + RowStart(row), size_t(rowCounts[row + halfHeight])};
    }

    SpanStep* entries = nullptr;
    int32_t* rowCounts = nullptr;
    int32_t* rowStarts = nullptr;
    int32_t firstRow = 0;  ///< Of those that have steps.
    int32_t lastRow = -1;
    int32_t halfHeight = 0;
    double inverseSum = 0;
    double sum = 0;
    HostArray<std::byte> ownMemory;  ///< Null for a kernel that lies in a shared block.
};

/// One for each depth level.
using LevelKernels = std::array<ApertureKernel, kDepthLevelCount>;

}  // namespace voxtrel::dof
