#pragma once

// Shares the rows of the image among the devices so that they take about equally long.

#include <cstdint>
#include <span>
#include <vector>

namespace voxtrel {

/// The default is that of a device that cannot run the kernels.
struct DeviceLoad {
    bool usable = false;
    float weight = 0;
    float lastPassMs = 0;
};

struct RowSpan {
    int32_t first = 0;
    int32_t count = 0;

    bool operator==(const RowSpan&) const = default;
};

/// Scales the weights to a sum of 1, unless all are 0.
void NormalizeDeviceWeights(std::span<DeviceLoad> loads);

/// Moves the weights one small step toward the devices whose last pass was the shorter.
void RebalanceDeviceWeights(std::span<DeviceLoad> loads);

/// The rows of each device, in proportion to the normalised weights. Some may get none.
std::vector<RowSpan> ShareRows(std::span<const DeviceLoad> loads, int32_t height);

}  // namespace voxtrel
