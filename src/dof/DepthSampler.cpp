/*
 * Reads a depth sample, maps the near-far range to 0..1, flips it if asked and applies the gamma
 * through a table. `Build` must succeed before the first read.
 */
#include "dof/DepthSampler.h"

#include <algorithm>
#include <cmath>

namespace voxtrel::dof {

bool DepthSampler::Build(const VuzavovadiHost& host, const DepthArray& depth,
                         const DepthMapping& mapping) {
    depth_ = depth;
    mapping_ = mapping;
    return response_.Build(host,
                           [&](double x) { return ClampChannel(std::pow(x, mapping.gamma), 1); });
}

double DepthSampler::SampleAt(int x, int y) const {
    const auto read = [&](const auto& map) -> double {
        const int column = x - map.originX;
        const int row = y - map.originY;
        if (!map.Contains(column, row)) return 0;
        switch (mapping_.source) {
            case DepthSource::Buffer:
            case DepthSource::BufferAlias: return map.At(column, row);
            case DepthSource::One: return 1;
            default: return 0;
        }
    };
    const double sample = std::visit(read, depth_);
    return std::isnan(sample) ? 0 : sample;
}

double DepthSampler::NormalizedDepth(int x, int y) const {
    const double sample = SampleAt(x, y);
    const auto [lower, upper] = std::minmax(mapping_.near, mapping_.far);
    // Equal bounds never reach the division, as a sample is then either at most `lower` or above
    // `upper`.
    const double value = sample <= lower  ? 0
                         : sample > upper ? 1
                                          : (sample - lower) / (upper - lower);
    // Reversed bounds and `invert` cancel out. With near 0.8, far 0.2 and no `invert`, a sample of
    // 0.35 gives 0.25, flipped to 0.75.
    const bool flipped = (mapping_.near > mapping_.far) != mapping_.invert;
    return response_(flipped ? 1 - value : value);
}

}  // namespace voxtrel::dof
