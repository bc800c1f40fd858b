#include "geometry/CreaseSums.h"

#include <algorithm>
#include <array>
#include <limits>

#include "geometry/Partition.h"

namespace voxtrel {
namespace {

constexpr uint32_t kLeafSize = 8;

/// Median splits keep the tree this shallow for any count that 32 bits can hold.
constexpr size_t kDeepestTree = 40;

/// A subtree is decided as a whole only this far from the crease, where the dot products of its
/// normals, rounded as they may be, cannot fall within the test's doubt.
constexpr float kWholeMargin = 2 * CreaseTest::kDoubt;

/// The tree's work for each normal, in nodes and tests, before the cells take over: about what the
/// cells cost. A small fan may take a floor more, so that normals strewn at random, which take a
/// few hundred a normal at a thousand faces, still have exact answers there.
constexpr size_t kTreeStepsPerNormal = 256;
constexpr size_t kTreeStepsAtLeast = size_t{1} << 17;

/// Normals are of unit length or zero; below this square length, zero.
constexpr float kLeastSquareLength = 0.25f;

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
    byCells_ = !AnswerByTree(isCrease);
    if (byCells_) AnswerByCells(isCrease);
}

bool CreaseSums::AnswerByTree(const CreaseTest& isCrease) {
    size_t steps = kTreeStepsPerNormal * normals_.size() + kTreeStepsAtLeast;
    sums_.resize(normals_.size());
    for (size_t i = 0; i < normals_.size(); ++i) {
        if (!Around(normals_[i].direction, isCrease, sums_[i], steps)) return false;
        // The normals come in the tree's order, so the costly ones of a region come together:
        // once those answered have taken more than their share and the floor, the cells take
        // over, early.
        if (steps < kTreeStepsPerNormal * (normals_.size() - i - 1)) return false;
    }
    return true;
}

void CreaseSums::AnswerByCells(const CreaseTest& isCrease) {
    // The zero normal of faces without area, one at most, meets every face at a right angle and
    // has no cell: it is asked in turn.
    std::vector<uint32_t> inCells, apart;
    std::vector<CapSums::Cell> cells;
    std::vector<CapSums::Value> values;
    double votesInCells = 0;
    for (uint32_t i = 0; i < normals_.size(); ++i) {
        const Normal& normal = normals_[i];
        if (!IsFinite(normal.direction)) {
            sums_[i] = everySmooth_;
        } else if (Dot(normal.direction, normal.direction) < kLeastSquareLength) {
            apart.push_back(i);
        } else {
            inCells.push_back(i);
            cells.push_back(CapSums::CellOf(Normalized(CapSums::Direction(normal.direction))));
            values.push_back({CapSums::Direction(normal.sums.smooth), normal.sums.creased});
            votesInCells += normal.sums.creased;
        }
    }

    // Normals of one cell share its answer.
    const Partition byCell(cells.size(), [&](size_t i) {
        return std::array{cells[i].row, cells[i].column};
    });
    std::vector<CapSums::Cell> distinct(byCell.ClassCount());
    for (size_t i = 0; i < cells.size(); ++i) distinct[byCell.ClassOf(i)] = cells[i];
    const std::vector<CapSums::Value> within =
        CapSums(cells, values).Within(distinct, isCrease.Radians());

    std::vector<Sums> ofCell(distinct.size());
    for (size_t c = 0; c < distinct.size(); ++c) {
        Sums& sums = ofCell[c];
        sums.smooth = Float3(within[c].vector) + notFinite_.smooth;
        sums.creased = float(votesInCells - within[c].count);
        const Float3 centre(CapSums::CentreOf(distinct[c]));
        for (const uint32_t other : apart) {
            const Normal& normal = normals_[other];
            if (isCrease(centre, normal.direction)) {
                sums.creased += normal.sums.creased;
            } else {
                sums.smooth += normal.sums.smooth;
            }
        }
    }
    for (size_t i = 0; i < cells.size(); ++i) sums_[inCells[i]] = ofCell[byCell.ClassOf(i)];

    size_t unbounded = std::numeric_limits<size_t>::max();
    for (const uint32_t i : apart) Around(normals_[i].direction, isCrease, sums_[i], unbounded);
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

bool CreaseSums::Around(Float3 direction, const CreaseTest& isCrease, Sums& sums,
                        size_t& steps) const {
    if (!IsFinite(direction)) {
        sums = everySmooth_;
        return true;
    }
    sums = {.smooth = notFinite_.smooth};
    if (nodes_.empty()) return true;

    std::array<uint32_t, kDeepestTree> pending;
    size_t pendingCount = 0;
    pending[pendingCount++] = 0;
    while (pendingCount > 0) {
        const Node& node = nodes_[pending[--pendingCount]];
        const size_t cost = node.firstChild != 0 ? 1 : node.end - node.begin;
        if (cost > steps) return false;
        steps -= cost;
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
    return true;
}

}  // namespace voxtrel
