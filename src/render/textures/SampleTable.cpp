/*
 * Computes the sample table set by set and roughness by roughness: FillRow writes a row of half
 * vectors, and for planar sets StretchWeights then replaces each z by a weight, so it has to run
 * second.
 */
#include "render/textures/SampleTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace voxtrel {
namespace {

using Sample = std::array<float, 4>;

/// Mirrors the index's bits at the binary point.
double RadicalInverse(size_t index) {
    // Index 6, binary 110, gives 0 + 0.25 + 0.125 = 0.375; index 0 gives 0.
    double value = 0;
    for (double digit = 0.5; index != 0; index >>= 1, digit *= 0.5)
        value += digit * double(index & 1);
    return value;
}

void FillRow(std::span<Sample> row, double alpha) {
    for (size_t i = 0; i < row.size(); ++i) {
        const double phi = 2 * std::numbers::pi * double(i) / double(row.size());
        const double u = RadicalInverse(i);
        const double cosine = std::sqrt((1 - u) / ((alpha * alpha - 1) * u + 1));
        // Rounding could take the difference just below zero, and the root would be NaN.
        const double sine = std::sqrt(std::max(0.0, 1 - cosine * cosine));
        row[i] = {float(std::cos(phi) * sine), float(std::sin(phi) * sine), float(cosine), 0.0f};
    }
}

void StretchWeights(std::span<Sample> row) {
    float lowest = 1.0f;
    for (const Sample& sample : row) lowest = std::min(lowest, sample[2]);
    // A row whose cosines are all 1 has no range to stretch: the division below would be by zero.
    if (lowest == 1.0f) return;
    for (Sample& sample : row) sample[2] = (sample[2] - lowest) / (1.0f - lowest);
}

}  // namespace

std::vector<Sample> FillSampleTable() {
    std::vector<Sample> table(kSampleTableWidth * kSampleTableHeight);
    for (const SampleSet& set :
         {kCubeSamples, kReducedCubeSamples, kReducedPlaneSamples, kPlaneSamples}) {
        for (int level = 1; level <= kRoughnessLevels; ++level) {
            // Level 3 of the reduced plane set fills row 14, with alpha 0.5^3 = 0.125.
            const std::span row(&table[(set.firstRow + level - 1) * kSampleTableWidth],
                                set.sampleCount);
            FillRow(row, std::pow(double(level) / kRoughnessLevels, set.roughnessExponent));
            if (set.planar) StretchWeights(row);
        }
    }
    return table;
}

}  // namespace voxtrel
