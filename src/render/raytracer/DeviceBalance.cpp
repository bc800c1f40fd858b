/*
 * Turns the devices' last pass times into weights that sum to 1, and those weights into
 * consecutive ranges of image rows.
 */
#include "render/raytracer/DeviceBalance.h"

#include <algorithm>

namespace voxtrel {
namespace {

constexpr float kFasterThanMean = 0.99f;
constexpr float kSlowerThanMean = 1.01f;
constexpr float kWeightStep = 0.005f;
constexpr float kMinWeight = 0.001f;

float Sum(std::span<const DeviceLoad> loads, float DeviceLoad::*field) {
    float sum = 0;
    for (const DeviceLoad& load : loads) sum += load.*field;
    return sum;
}

}  // namespace

void NormalizeDeviceWeights(std::span<DeviceLoad> loads) {
    const float total = Sum(loads, &DeviceLoad::weight);
    if (total == 0) return;
    for (DeviceLoad& load : loads) load.weight /= total;
}

void RebalanceDeviceWeights(std::span<DeviceLoad> loads) {
    const float totalMs = Sum(loads, &DeviceLoad::lastPassMs);
    if (totalMs == 0) return;

    const float meanMs = totalMs / static_cast<float>(loads.size());
    for (DeviceLoad& load : loads) {
        if (!load.usable) continue;
        // For two usable devices with weights of 0.5 and times of 10 and 30 ms the mean is 20, so
        // the weights become 0.505 and 0.495. Times within one percent of the mean change nothing.
        if (load.lastPassMs < meanMs * kFasterThanMean) {
            load.weight += kWeightStep;
        } else if (load.lastPassMs > meanMs * kSlowerThanMean) {
            load.weight = std::max(kMinWeight, load.weight - kWeightStep);
        }
    }
    NormalizeDeviceWeights(loads);
}

std::vector<RowSpan> ShareRows(std::span<const DeviceLoad> loads, int32_t height) {
    std::vector<RowSpan> shares(loads.size());
    auto devicesLeft = std::ranges::count_if(loads, &DeviceLoad::usable);
    int32_t rowsLeft = height;
    float weightLeft = 1;

    for (size_t i = 0; i < loads.size(); ++i) {
        if (!loads[i].usable) continue;
        const float weight = loads[i].weight;
        // The last usable device takes the rest, so rows lost to truncation are still handed out.
        // The second test keeps a used-up `weightLeft` out of the division.
        const bool takesRest = --devicesLeft == 0 || weight >= weightLeft;
        // Ten rows with weights 0.5, 0.25 and 0.25 give 5, then 5 * 0.25 / 0.5 = 2.5 cut to 2,
        // then the remaining 3.
        const int32_t rows =
            takesRest ? rowsLeft
                      : static_cast<int32_t>(static_cast<float>(rowsLeft) * weight / weightLeft);
        shares[i] = {height - rowsLeft, rows};
        rowsLeft -= rows;
        weightLeft -= weight;
    }
    return shares;
}

}  // namespace voxtrel
