#pragma once

#include <cstdint>

#include "foundation/math/Point.h"

namespace voxtrel {

/// The generator behind every random choice of the replicator. Saved projects depend on its numbers
/// and on the order in which each stage draws them. Every stage seeds one of its own, so a frame
/// never depends on those before it.
class ReplicatorRandom {
public:
    static constexpr int32_t kMaxDraw = 0x7FFF;

    /// Sums of seeds wrap around.
    explicit ReplicatorRandom(int64_t seed) : state_(static_cast<uint32_t>(seed)) {}

    /// 0 to `kMaxDraw`.
    int32_t Draw() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int32_t>(state_ >> 16) & kMaxDraw;
    }

    /// 0 to 1, both included.
    float Uniform() { return static_cast<float>(Draw()) * (1.0f / kMaxDraw); }

    /// Three draws, for x, y and z, each from -0.5 to 0.5.
    Float3 Centred() { return Float3{Uniform(), Uniform(), Uniform()} - Float3(0.5f); }

    void Skip(int64_t steps) {
        while (steps-- > 0) Draw();
    }

private:
    uint32_t state_;
};

}  // namespace voxtrel
