#pragma once

#include <span>
#include <vector>

#include "c4d/base/RWSpinLock.h"
#include "c4d/sets/BitArray.h"
#include "c4d/sets/RangeValueList.h"

namespace c4d {

/// How strongly one joint pulls each point of an object, from 0 to 1 in steps of 1 / 65535. Only
/// the points with a weight take up room. Every operation locks, so any thread may call it.
class JointWeightMap {
public:
    struct StoredWeight {
        int32_t point = -1;
        double weight = 0;
    };

    /// Does not see the changes of a dense edit that is still open.
    double GetWeight(int32_t point) const;
    /// The weights of the first points, as the open dense edit has them when there is one.
    std::vector<double> ExpandWeights(int32_t count) const;

    int32_t StoredCount() const;
    /// The n-th weighted point; point -1 when there are fewer.
    StoredWeight StoredWeightAt(int32_t n) const;

    /// Rounds to the nearest step. False for a negative point, or one outside the open dense edit,
    /// which `sparseOnly` bypasses.
    bool SetWeight(int32_t point, double weight, bool sparseOnly = false);
    /// Replaces all, rounding down. During a dense edit the counts must agree.
    bool SetWeights(std::span<const double> weights);
    /// Renumbers point i as i + shift, and keeps `count` points; -1 keeps all.
    bool ShiftPoints(int32_t shift, int32_t count);
    void Reset();

    /// Between these two, changes go into a plain array of `count` weights, which is much faster
    /// for many of them. Edits nest; the last EndDense applies or discards the changes.
    bool BeginDense(int32_t count);
    void EndDense(bool apply);

    /// False, with the map empty, when the stored parts do not agree with each other.
    bool Read(HyperFile& file);
    void CopyTo(JointWeightMap& destination) const;

private:
    struct Sparse {
        BitArray weightedPoints;
        RangeValueList runs;  ///< a run's value is where its weights begin
        std::vector<uint16_t> weights;

        static Sparse From(std::span<const uint16_t> dense);
        std::vector<uint16_t> Expand(int32_t count) const;
        /// -1 for a point without weight.
        int32_t StoredIndexOf(int32_t point) const;
        void Set(int32_t point, uint16_t weight);
        void RecomputeOffsets();
        bool Read(HyperFile& file);
    };

    struct Dense {
        std::vector<uint16_t> weights;
        bool changed = false;
        int32_t nesting = 0;
    };

    mutable RWSpinLock lock_;
    Sparse sparse_;
    Dense dense_;
};

}  // namespace c4d
