/*
 * Holds a joint's weight for each point as a 16-bit number, in a sparse form: runs of consecutive
 * weighted points, with the weights packed in one array. BeginDense opens an edit on an expanded
 * copy, and the outermost EndDense turns that back into the sparse form. During an edit GetWeight
 * and the stored-entry methods still read the sparse form, while ExpandWeights reads the copy.
 * lock_ guards both forms; Sparse does no locking, so methods here take the lock before they touch
 * the shared one.
 */
#include "c4d/rigs/JointWeightMap.h"

#include <mutex>
#include <shared_mutex>

#include "c4d/file/HyperFile.h"
#include "c4d/math/Scalars.h"

namespace c4d {

namespace {

constexpr double kFullWeight = 65535;

// Lookups depend on these rules: runs ascend without overlapping, their lengths add up to the
// total, and the last point lies within the bits. Runs 3 to 5 and 8 to 8 need a total of 4. The
// sums are 64-bit so that extreme values from a file cannot overflow.
bool RunsAreSound(const RangeValueList& runs, const BitArray& bits) {
    constexpr int64_t kBitsPerWord = 32;
    int64_t previous = -1, total = 0;
    for (const RangeValueList::Range& run : runs.ranges) {
        if (run.first <= previous || run.last < run.first) return false;
        total += int64_t{run.last} - run.first + 1;
        previous = run.last;
    }
    return total == runs.total && previous < static_cast<int64_t>(bits.WordCount()) * kBitsPerWord;
}

}  // namespace

// Zero weights are left out: {0, 7, 9, 0, 4} becomes runs 1 to 2 and 4 to 4, weights {7, 9, 4},
// and offsets 0 and 2 as the runs' values.
JointWeightMap::Sparse JointWeightMap::Sparse::From(std::span<const uint16_t> dense) {
    Sparse sparse;
    for (int32_t point = 0; point < std::ssize(dense); ++point) {
        if (dense[point] == 0) continue;
        sparse.weightedPoints.SetBit(point);
        sparse.runs.AddIndex(point);
        sparse.weights.push_back(dense[point]);
    }
    sparse.RecomputeOffsets();
    return sparse;
}

std::vector<uint16_t> JointWeightMap::Sparse::Expand(int32_t count) const {
    std::vector<uint16_t> dense(count);
    for (const RangeValueList::Range& run : runs.ranges) {
        if (run.first >= count) break;
        // The last run is clipped to the count: a run from 3 to 9 with a count of 5 copies two
        // weights.
        std::copy_n(&weights[run.value], std::min(run.last, count - 1) - run.first + 1,
                    &dense[run.first]);
    }
    return dense;
}

int32_t JointWeightMap::Sparse::StoredIndexOf(int32_t point) const {
    const RangeValueList::Range* run = runs.Find(point);
    return run ? run->value + (point - run->first) : -1;
}

void JointWeightMap::Sparse::Set(int32_t point, uint16_t weight) {
    weight != 0 ? weightedPoints.SetBit(point) : weightedPoints.ClearBit(point);
    const int32_t index = StoredIndexOf(point);
    if (index >= 0 && weight != 0) {
        weights[index] = weight;
    } else if (index >= 0) {
        weights.erase(weights.begin() + index);
        runs.RemoveIndex(point);
        RecomputeOffsets();
    } else if (weight != 0) {
        // The runs must contain the point, with current offsets, before StoredIndexOf can say
        // where its weight goes. Adding point 3 to runs 1 to 2 and 4 to 4 gives index 2, ahead of
        // point 4's weight.
        runs.AddIndex(point);
        RecomputeOffsets();
        weights.insert(weights.begin() + StoredIndexOf(point), weight);
    }
}

void JointWeightMap::Sparse::RecomputeOffsets() {
    int32_t offset = 0;
    for (RangeValueList::Range& run : runs.ranges) {
        run.value = offset;
        offset += run.last - run.first + 1;
    }
}

bool JointWeightMap::Sparse::Read(HyperFile& file) {
    if (!runs.Read(file) || !weightedPoints.Read(file) || !RunsAreSound(runs, weightedPoints)) {
        return false;
    }
    if (runs.total == 0) return true;
    // Surplus weights are cut off below, except in older data, where the number must match
    // exactly.
    if (!file.ReadWordArray(weights) || std::ssize(weights) < runs.total) return false;
    if (file.VersionBelow11600() && std::ssize(weights) != runs.total) return false;
    weights.resize(runs.total);
    RecomputeOffsets();
    return true;
}

double JointWeightMap::GetWeight(int32_t point) const {
    const std::shared_lock lock(lock_);
    const int32_t index = sparse_.weightedPoints.TestBit(point) ? sparse_.StoredIndexOf(point) : -1;
    return index >= 0 ? sparse_.weights[index] / kFullWeight : 0;
}

std::vector<double> JointWeightMap::ExpandWeights(int32_t count) const {
    const std::shared_lock lock(lock_);
    count = std::max(count, 0);
    std::vector<uint16_t> stored = dense_.nesting > 0 ? dense_.weights : sparse_.Expand(count);
    stored.resize(count);
    std::vector<double> weights(count);
    std::ranges::transform(stored, weights.begin(), [](uint16_t w) { return w / kFullWeight; });
    return weights;
}

int32_t JointWeightMap::StoredCount() const {
    const std::shared_lock lock(lock_);
    return sparse_.runs.total;
}

JointWeightMap::StoredWeight JointWeightMap::StoredWeightAt(int32_t n) const {
    const std::shared_lock lock(lock_);
    if (n < 0 || n >= sparse_.runs.total) return {};
    // The search finds the first run whose offset is past n, so the run before it holds n. With
    // offsets 0 and 2, entry 1 lies in the first run and entry 2 opens the second.
    const auto run =
        std::ranges::upper_bound(sparse_.runs.ranges, n, {}, &RangeValueList::Range::value) - 1;
    return {run->first + (n - run->value), sparse_.weights[n] / kFullWeight};
}

bool JointWeightMap::SetWeight(int32_t point, double weight, bool sparseOnly) {
    // Rounds to the nearest step, so 0.5 is stored as 32768; SetWeights truncates and stores
    // 32767.
    const auto stored = TruncateToInt<uint16_t>(weight * kFullWeight + 0.5);
    const std::unique_lock lock(lock_);
    if (point < 0) return false;
    if (dense_.nesting == 0 || sparseOnly) {
        sparse_.Set(point, stored);
        return true;
    }
    if (point >= std::ssize(dense_.weights)) return false;
    dense_.changed |= std::exchange(dense_.weights[point], stored) != stored;
    return true;
}

bool JointWeightMap::SetWeights(std::span<const double> weights) {
    std::vector<uint16_t> stored(weights.size());
    std::ranges::transform(weights, stored.begin(),
                           [](double w) { return TruncateToInt<uint16_t>(w * kFullWeight); });

    const std::unique_lock lock(lock_);
    if (dense_.nesting == 0) {
        sparse_ = Sparse::From(stored);
        return true;
    }
    if (stored.size() != dense_.weights.size()) return false;
    dense_.weights = std::move(stored);
    dense_.changed = true;
    return true;
}

bool JointWeightMap::ShiftPoints(int32_t shift, int32_t count) {
    const std::unique_lock lock(lock_);
    const auto& runs = sparse_.runs.ranges;
    // The sparse form has no point count of its own, so the end of the last run stands in for it.
    // Adding 1.0 in double cannot overflow, even at the largest int32_t.
    const int32_t oldCount = runs.empty() ? 0 : TruncateToInt(runs.back().last + 1.0);
    if (count == -1) count = TruncateToInt(static_cast<double>(oldCount) + shift);
    if (count == oldCount && shift == 0) return true;
    if (count <= 0) {
        sparse_ = {};
        dense_ = {};
        return true;
    }

    const bool editing = dense_.nesting > 0;
    if (editing && count > std::ssize(dense_.weights)) return false;
    const std::vector<uint16_t> old = editing ? dense_.weights : sparse_.Expand(oldCount);
    std::vector<uint16_t> shifted(editing ? old.size() : count);
    // With count -1, a shift of 2 turns {7, 9} into {0, 0, 7, 9}, and a shift of -1 turns it into
    // {9}.
    for (int64_t point = std::max(shift, 0); point < count; ++point) {
        if (point - shift < std::ssize(old)) shifted[point] = old[point - shift];
    }
    if (editing) {
        // An open edit keeps its array size and nesting, so the pending EndDense calls still
        // match; points from count on become 0.
        dense_ = {std::move(shifted), true, dense_.nesting};
    } else {
        sparse_ = Sparse::From(shifted);
    }
    return true;
}

void JointWeightMap::Reset() {
    const std::unique_lock lock(lock_);
    sparse_ = {};
    dense_ = {};
}

bool JointWeightMap::BeginDense(int32_t count) {
    const std::unique_lock lock(lock_);
    if (count < 0 || (dense_.nesting > 0 && count > std::ssize(dense_.weights))) return false;
    // Only the outermost call expands the weights; inner ones share that array, which is why they
    // may not ask for more points.
    if (dense_.nesting == 0) dense_.weights = sparse_.Expand(count);
    ++dense_.nesting;
    return true;
}

void JointWeightMap::EndDense(bool apply) {
    const std::unique_lock lock(lock_);
    if (dense_.nesting == 0 || --dense_.nesting > 0) return;
    // The outermost call's `apply` decides for the whole edit. An unchanged edit leaves sparse_
    // alone, including weights past the dense count.
    if (apply && dense_.changed) sparse_ = Sparse::From(dense_.weights);
    dense_ = {};
}

// Parsing into a local first means that other threads see the old weights or the new ones, not a
// mixture. A failed read leaves the map empty.
bool JointWeightMap::Read(HyperFile& file) {
    Sparse stored;
    const bool sound = stored.Read(file);
    const std::unique_lock lock(lock_);
    sparse_ = sound ? std::move(stored) : Sparse();
    dense_ = {};
    return sound;
}

// Copies the sparse form alone: changes in an open edit stay behind, and an edit open in the
// destination is dropped.
void JointWeightMap::CopyTo(JointWeightMap& destination) const {
    // One lock at a time, so that copies in both directions cannot wait for each other.
    std::shared_lock readLock(lock_);
    Sparse copy = sparse_;
    readLock.unlock();

    const std::unique_lock writeLock(destination.lock_);
    destination.sparse_ = std::move(copy);
    destination.dense_ = {};
}

}  // namespace c4d
