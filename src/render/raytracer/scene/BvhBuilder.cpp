#include "render/raytracer/scene/BvhBuilder.h"

#include <atomic>
#include <bit>

#include "platform/system/Process.h"
#include "render/raytracer/ThreadOrDefer.h"

namespace voxtrel {
namespace {

constexpr uint32_t kTrianglesPerLeaf = 4;
constexpr uint32_t kInstancesPerLeaf = 1;

// The heuristic peels coincident primitives off one at a time. From this depth on ranges are halved
// instead, which takes at most 31 more levels for as many primitives as a link can name.
constexpr int kMaxHeuristicDepth = kMaxBvhDepth - 31;

// Below this a thread costs more than it saves, and the scene's tree is built for every sample.
constexpr uint32_t kMinPrimitivesForThread = 2048;

constexpr int kAxisCount = 3;
/// The range of a root that is a leaf was never sorted, and keeps the caller's order.
constexpr int kNoAxis = -1;

/// Positions in the builder's sorted lists.
struct Range {
    uint32_t first;
    uint32_t count;

    Range Left(uint32_t leftCount) const { return {first, leftCount}; }
    Range Right(uint32_t leftCount) const { return {first + leftCount, count - leftCount}; }
};

struct Split {
    int axis;
    uint32_t leftCount;
    float cost = FLT_MAX;
};

/// One for each node, in pre-order.
struct BvhSplitRecord {
    BvhBox box;
    uint32_t leftCount;  ///< 0 for a leaf.
    int axis = kNoAxis;  ///< Along which the range was split and so left sorted.
};

/// The axes by extent, smallest first. Between equal costs the earlier axis wins.
std::array<int, kAxisCount> OrderAxes(const BvhBox& box) {
    const float x = box.Extent(0), y = box.Extent(1), z = box.Extent(2);
    if (x <= y) {
        if (y <= z) return {0, 1, 2};
        if (z <= x) return {2, 0, 1};
        return {0, 2, 1};
    }
    if (x <= z) return {1, 0, 2};
    if (y < z) return {1, 2, 0};
    return {2, 1, 0};
}

/// An integer that sorts like the float, and gives values that are not numbers a place too.
uint32_t SortKey(float value) {
    constexpr uint32_t kSign = 0x80000000;
    const auto bits = std::bit_cast<uint32_t>(value);
    return bits & kSign ? ~bits : bits | kSign;
}

/// Builds one tree. The primitives are sorted along each axis once, and every split keeps the three
/// lists in order, so a range holds the same primitives in all of them and is never sorted again.
/// Threads work on ranges that do not overlap, and share nothing else but the budget.
template <class Primitive>
class BvhBuilder {
public:
    using Tree = Bvh<decltype(Primitive::item)>;

    BvhBuilder(std::span<const Primitive> primitives, uint32_t leafSize)
        : primitives_(primitives),
          leafSize_(leafSize),
          leftAreas_(primitives.size()),
          goesLeft_(primitives.size()),
          spill_(primitives.size()) {
        boxes_.reserve(primitives.size());
        for (const Primitive& primitive : primitives) boxes_.push_back(primitive.box);
    }

    Tree Build() && {
        if (primitives_.empty()) return {};
        const Range all{0, static_cast<uint32_t>(primitives_.size())};

        SortAlongAxes();
        const std::vector<BvhSplitRecord> records = RecordSubtree(all, 0);

        tree_.box = records.front().box;
        tree_.nodes.reserve(records.size());
        tree_.nodes.emplace_back();
        tree_.items.reserve(all.count);
        const BvhSplitRecord* next = records.data();
        EmitNodes(0, all, kNoAxis, next);
        return std::move(tree_);
    }

private:
    std::span<uint32_t> Sorted(int axis, Range range) {
        return std::span(sorted_[axis]).subspan(range.first, range.count);
    }

    void SortAlongAxes() {
        const bool parallel = primitives_.size() >= kMinPrimitivesForThread && threadBudget_ > 1;
        if (!parallel) {
            sorted_ = {SortAlong(0), SortAlong(1), SortAlong(2)};
            return;
        }
        auto alongY = StartThreadOrDefer([this] { return SortAlong(1); });
        auto alongZ = StartThreadOrDefer([this] { return SortAlong(2); });
        sorted_ = {SortAlong(0), alongY.get(), alongZ.get()};
    }

    std::vector<uint32_t> SortAlong(int axis) const {
        std::vector<uint64_t> keyed(primitives_.size());
        for (size_t i = 0; i < keyed.size(); ++i) {
            keyed[i] = uint64_t{SortKey(primitives_[i].centroid[axis])} << 32 | i;
        }
        std::ranges::sort(keyed);
        return {keyed.begin(), keyed.end()};  // Narrowing leaves the indices.
    }

    std::vector<BvhSplitRecord> RecordSubtree(Range range, int depth) {
        std::vector<BvhSplitRecord> records;
        records.reserve(3 * size_t{range.count} / leafSize_);
        RecordSplits(records, range, depth);
        return records;
    }

    void RecordSplits(std::vector<BvhSplitRecord>& records, Range range, int depth) {
        // Units never return, so they go to the first splits, whose ranges are the largest.
        const bool mayStartThread = range.count >= kMinPrimitivesForThread && threadBudget_-- > 0;

        BvhBox box;
        for (uint32_t index : Sorted(0, range)) box.Grow(boxes_[index]);
        if (range.count <= leafSize_) {
            records.push_back({box, 0});
            return;
        }

        const Split split = ChooseSplit(range, box, depth);
        Partition(range, split);
        records.push_back({box, split.leftCount, split.axis});

        const Range left = range.Left(split.leftCount), right = range.Right(split.leftCount);
        if (!mayStartThread) {
            RecordSplits(records, left, depth + 1);
            RecordSplits(records, right, depth + 1);
            return;
        }
        auto task = StartThreadOrDefer([&] { return RecordSubtree(right, depth + 1); });
        RecordSplits(records, left, depth + 1);
        const std::vector<BvhSplitRecord> rightRecords = task.get();
        records.insert(records.end(), rightRecords.begin(), rightRecords.end());
    }

    Split ChooseSplit(Range range, const BvhBox& box, int depth) {
        const std::array<int, kAxisCount> axes = OrderAxes(box);
        // The median of the longest axis also stands when the boxes give no finite cost.
        Split best{axes.back(), range.count / 2};
        if (depth >= kMaxHeuristicDepth) return best;

        for (int axis : axes) {
            const Split candidate = EvaluateAxis(range, axis);
            if (candidate.cost < best.cost) best = candidate;
        }
        return best;
    }

    Split EvaluateAxis(Range range, int axis) {
        const std::span<const uint32_t> sorted = Sorted(axis, range);
        const std::span<float> leftAreas = std::span(leftAreas_).subspan(range.first, range.count);

        BvhBox left;
        for (uint32_t i = 0; i < range.count; ++i) {
            left.Grow(boxes_[sorted[i]]);
            leftAreas[i] = left.SurfaceArea();
        }
        const float inverseArea = leftAreas.back() != 0 ? 1 / leftAreas.back() : 0;

        Split best{axis, 0};
        BvhBox right;
        for (uint32_t leftCount = range.count - 1; leftCount > 0; --leftCount) {
            right.Grow(boxes_[sorted[leftCount]]);
            const float leftWork = static_cast<float>(leftCount) * leftAreas[leftCount - 1];
            const float rightWork =
                static_cast<float>(range.count - leftCount) * right.SurfaceArea();
            const float cost = (leftWork + rightWork) * inverseArea + 1;
            if (cost < best.cost) best = {axis, leftCount, cost};
        }
        return best;
    }

    /// Moves the left primitives to the front of the range in the other two lists as well.
    void Partition(Range range, const Split& split) {
        const std::span<const uint32_t> chosen = Sorted(split.axis, range);
        for (uint32_t i = 0; i < range.count; ++i) goesLeft_[chosen[i]] = i < split.leftCount;

        for (int axis = 0; axis < kAxisCount; ++axis) {
            if (axis == split.axis) continue;
            const std::span<uint32_t> sorted = Sorted(axis, range);
            uint32_t* const spill = &spill_[range.first];
            uint32_t leftCount = 0, rightCount = 0;
            for (const uint32_t index : sorted) {
                // Writing to both sides spares a branch that no predictor can guess.
                sorted[leftCount] = spill[rightCount] = index;
                leftCount += goesLeft_[index];
                rightCount += 1 - goesLeft_[index];
            }
            std::copy_n(spill, rightCount, sorted.begin() + leftCount);
        }
    }

    /// `sortedAxis` is the axis along which the parent left the range sorted.
    void EmitNodes(size_t nodeIndex, Range range, int sortedAxis, const BvhSplitRecord*& next) {
        const BvhSplitRecord& record = *next++;
        s_bvh& node = tree_.nodes[nodeIndex];
        std::copy_n(record.box.max.begin(), kAxisCount, node.maxPoint.begin());
        std::copy_n(record.box.min.begin(), kAxisCount, node.minPoint.begin());

        if (record.leftCount == 0) {
            node.linkA = -static_cast<int32_t>(tree_.items.size());
            node.linkB = static_cast<int32_t>(range.count);
            EmitLeafItems(range, sortedAxis);
            return;
        }
        const auto left = static_cast<int32_t>(tree_.nodes.size());
        node.linkA = left;
        node.linkB = left + 1;
        tree_.nodes.resize(tree_.nodes.size() + 2);
        EmitNodes(left, range.Left(record.leftCount), record.axis, next);
        EmitNodes(left + 1, range.Right(record.leftCount), record.axis, next);
    }

    /// A leaf lists its primitives in the order in which its range lies.
    void EmitLeafItems(Range range, int sortedAxis) {
        if (sortedAxis == kNoAxis) {
            for (uint32_t i = 0; i < range.count; ++i) {
                tree_.items.push_back(primitives_[range.first + i].item);
            }
            return;
        }
        for (const uint32_t index : Sorted(sortedAxis, range)) {
            tree_.items.push_back(primitives_[index].item);
        }
    }

    const std::span<const Primitive> primitives_;
    const uint32_t leafSize_;
    std::vector<BvhBox> boxes_;  // Apart from the primitives, so that the sweeps stay in the cache.
    std::array<std::vector<uint32_t>, kAxisCount> sorted_;
    std::vector<float> leftAreas_;
    std::vector<uint8_t> goesLeft_;
    std::vector<uint32_t> spill_;
    std::atomic<int32_t> threadBudget_ = platform::GetProcessorCount();
    Tree tree_;
};

}  // namespace

BvhPrimitive MakeTrianglePrimitive(std::span<const RayTracerVertex> vertices, uint32_t a,
                                   uint32_t b, uint32_t c) {
    constexpr float kThird = 0.33333334f;
    const auto position = [&](uint32_t index) {
        const auto [x, y, z] = vertices[index].position;
        return KernelFloat4{x, y, z, 0};
    };
    const KernelFloat4 p = position(a), q = position(b), r = position(c);

    BvhPrimitive primitive;
    for (const KernelFloat4& corner : {p, q, r}) primitive.box.Grow(corner);
    for (size_t i = 0; i < p.size(); ++i) {
        primitive.centroid[i] = (p[i] + q[i] + r[i]) * kThird;
        primitive.item.triangle.edge1[i] = q[i] - p[i];
        primitive.item.triangle.edge2[i] = r[i] - p[i];
    }
    primitive.item.triangle.position = p;
    primitive.item.triangleIndices = {static_cast<int32_t>(a), static_cast<int32_t>(b),
                                      static_cast<int32_t>(c), 0};
    return primitive;
}

Bvh<s_bvh_triangle> BuildMeshBvh(std::span<const BvhPrimitive> primitives) {
    return BvhBuilder(primitives, kTrianglesPerLeaf).Build();
}

Bvh<uint32_t> BuildInstanceBvh(std::span<const InstancePrimitive> primitives) {
    return BvhBuilder(primitives, kInstancesPerLeaf).Build();
}

}  // namespace voxtrel
