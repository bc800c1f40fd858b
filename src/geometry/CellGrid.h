#pragma once

#include <cmath>
#include <cstdint>

#include "geometry/MeshMath.h"

namespace voxtrel {

/// Quantises the positions in a box to ten bits an axis. Equal positions always share a key, also
/// outside the box or when it is flat.
class CellGrid {
public:
    CellGrid(Float3 low, Float3 high) : low_(low), extent_(high - low) {}

    uint32_t KeyOf(Float3 position) const {
        const Float3 offset = position - low_;
        return Pack({Fraction(offset.x, extent_.x), Fraction(offset.y, extent_.y),
                     Fraction(offset.z, extent_.z)});
    }

    /// The key of a point of the unit cube.
    static uint32_t Pack(Float3 unit) {
        return (Quantize(unit.x) << kBits | Quantize(unit.y)) << kBits | Quantize(unit.z);
    }

private:
    static constexpr int kBits = 10;
    static constexpr float kLastCell = (1 << kBits) - 1;
    static constexpr float kIntegerRange = 0x1p31f;

    static uint32_t Quantize(float unit) {
        const float cell = unit * kLastCell;
        return std::abs(cell) < kIntegerRange ? static_cast<int32_t>(cell) : 0;
    }

    Float3 low_;
    Float3 extent_;
};

}  // namespace voxtrel
