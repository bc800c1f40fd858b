#pragma once

#include <cstdint>
#include <optional>

namespace c4d {

/// A linear congruential generator. Light flux estimates depend on its exact sequence.
class RandomGenerator {
public:
    void SetSeed(int32_t seed);

    double NextUnit();                                  ///< in [0, 1)
    double NextSigned() { return 2 * NextUnit() - 1; }  ///< in [-1, 1)
    double NextGaussian() { return NextNormal() * 0.09 + 0.5; }
    double NextGaussianCentred() { return NextNormal() * 0.18; }

private:
    double NextNormal();

    uint32_t state_ = 100;
    std::optional<double> spare_;
};

}  // namespace c4d
