#include "geometry/CreaseSums.h"

#include <algorithm>
#include <array>

#include "geometry/Partition.h"

namespace voxtrel {
namespace {

constexpr uint32_t kLeafSize = 8;

/// Median splits keep the tree this shallow for any count that 32 bits can hold.
constexpr size_t kDeepestTree = 40;

/// A subtree is decided as a whole only this far from the crease, where the dot products of its
/// normals, rounded as they may be, cannot fall within the test's doubt.
constexpr float kWholeMargin = 2 * CreaseTest::kDoubt;

void Add(CreaseSums::Sums& sums, const CreaseSums::Sums& more) {
    sums.smooth += more.smooth;
    sums.creased += more.creased;
}

/// The least and the greatest dot product of `direction` with a point of the box.
std::pair<float, float> DotRange(Float3 direction, Float3 low, Float3 high) {
    float least = 0, greatest = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float a = direction[axis] * low[axis], b = direction[axis] * high[axis];
        least += std::min(a, b);
        greatest += std::max(a, b);
    }
    return {least, greatest};
}

int WidestAxis(Float3 low, Float3 high) {
    const Float3 extent = high - low;
    return extent.x >= std::max(extent.y, extent.z) ? 0 : extent.y >= extent.z ? 1 : 2;
}

}  // namespace

CreaseSums::CreaseSums(std::span<const Face> faces, const CreaseTest& isCrease) {
    GroupByNormal(faces);
    PlantTree();
    sums_.reserve(normals_.size());
    for (const Normal& normal : normals_) sums_.push_back(Around(normal.direction, isCrease));
}

void CreaseSums::GroupByNormal(std::span<const Face> faces) {
    const Partition byNormal(faces.size(), [faces](size_t i) {
        const Float3 n = faces[i].normal;
        return ExactKey(n.x, n.y, n.z);
    });
    normalOf_.assign(byNormal.Classes().begin(), byNormal.Classes().end());
    normals_.resize(byNormal.ClassCount());
    for (size_t i = 0; i < faces.size(); ++i) {
        const Face& face = faces[i];
        Normal& normal = normals_[normalOf_[i]];
        normal.direction = face.normal;
        normal.sums.smooth += face.normal * face.weight * face.votes;
        normal.sums.creased += face.votes;
    }
    for (uint32_t i = 0; i < normals_.size(); ++i) normals_[i].number = i;
}

void CreaseSums::PlantTree() {
    const auto notFinite = std::ranges::stable_partition(
        normals_, [](const Normal& normal) { return IsFinite(normal.direction); });
    for (const Normal& normal : notFinite) Add(notFinite_, normal.sums);
    for (const Normal& normal : normals_) everySmooth_.smooth += normal.sums.smooth;
    if (notFinite.begin() != normals_.begin()) {
        nodes_.push_back({.begin = 0, .end = uint32_t(notFinite.begin() - normals_.begin())});
        Build(0);
    }

    // The tree has put the normals in an order of its own.
    std::vector<uint32_t> placeOf(normals_.size());
    for (uint32_t i = 0; i < normals_.size(); ++i) placeOf[normals_[i].number] = i;
    for (uint32_t& normal : normalOf_) normal = placeOf[normal];
}

void CreaseSums::Build(uint32_t index) {
    const std::span normals =
        std::span(normals_).subspan(nodes_[index].begin, nodes_[index].end - nodes_[index].begin);
    Node node = nodes_[index];
    node.low = node.high = normals.front().direction;
    for (const Normal& normal : normals) {
        node.low = Min(node.low, normal.direction);
        node.high = Max(node.high, normal.direction);
        Add(node.sums, normal.sums);
    }
    if (normals.size() > kLeafSize) {
        const int axis = WidestAxis(node.low, node.high);
        const uint32_t middle = node.begin + static_cast<uint32_t>(normals.size() / 2);
        std::ranges::nth_element(normals, normals.begin() + (middle - node.begin), {},
                                 [axis](const Normal& normal) { return normal.direction[axis]; });
        node.firstChild = static_cast<uint32_t>(nodes_.size());
        nodes_.push_back({.begin = node.begin, .end = middle});
        nodes_.push_back({.begin = middle, .end = node.end});
    }
    nodes_[index] = node;
    if (node.firstChild != 0) {
        Build(node.firstChild);
        Build(node.firstChild + 1);
    }
}

CreaseSums::Sums CreaseSums::Around(Float3 direction, const CreaseTest& isCrease) const {
    if (!IsFinite(direction)) return everySmooth_;
    Sums sums{.smooth = notFinite_.smooth};
    if (nodes_.empty()) return sums;

    std::array<uint32_t, kDeepestTree> pending;
    size_t pendingCount = 0;
    pending[pendingCount++] = 0;
    while (pendingCount > 0) {
        const Node& node = nodes_[pending[--pendingCount]];
        const auto [least, greatest] = DotRange(direction, node.low, node.high);
        if (greatest < isCrease.Cosine() - kWholeMargin) {
            sums.creased += node.sums.creased;
        } else if (least > isCrease.Cosine() + kWholeMargin) {
            sums.smooth += node.sums.smooth;
        } else if (node.firstChild != 0) {
            pending[pendingCount++] = node.firstChild;
            pending[pendingCount++] = node.firstChild + 1;
        } else {
            for (uint32_t i = node.begin; i < node.end; ++i) {
                const Normal& normal = normals_[i];
                if (isCrease(direction, normal.direction)) {
                    sums.creased += normal.sums.creased;
                } else {
                    sums.smooth += normal.sums.smooth;
                }
            }
        }
    }
    return sums;
}

}  // namespace voxtrel
