#pragma once

#include "dof/host/VuzavovadiHost.h"
#include "dof/pixels/Pixel.h"

namespace voxtrel::dof {

/// A function on 0..1, sampled once so that a pixel costs a lookup.
class CurveTable {
public:
    /// False when the host has no memory.
    template <typename Curve>
    bool Build(const VuzavovadiHost& host, Curve curve) {
        values_ = host.Alloc<float>(kLastIndex + 1);
        if (!values_) return false;
        for (int i = 0; i <= kLastIndex; ++i) values_[i] = float(curve(double(i) / kLastIndex));
        return true;
    }

    /// The sample at or below `x`, which is limited to 0..1.
    float operator()(double x) const { return values_[int(ClampChannel(x, 1) * kLastIndex)]; }

private:
    static constexpr int kLastIndex = 32767;

    HostArray<float> values_;
};

}  // namespace voxtrel::dof
