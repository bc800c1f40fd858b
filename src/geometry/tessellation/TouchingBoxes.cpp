#include "geometry/tessellation/TouchingBoxes.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace voxtrel {
namespace {

constexpr size_t kNone = SIZE_MAX;
constexpr size_t kLeafSize = 8;

Box Union(const Box& a, const Box& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

/// A bounding-volume tree over the boxes that answers which box, of those not yet taken, is the
/// lowest one to touch a given box. Every node knows the lowest box left below it, so a search
/// passes over what is already taken and over everything above the best answer so far.
class BoxTree {
public:
    explicit BoxTree(std::span<const Box> boxes)
        : boxes_(boxes), order_(boxes.size()), leafOf_(boxes.size()), taken_(boxes.size()) {
        std::iota(order_.begin(), order_.end(), 0);
        if (!boxes.empty()) Build(0, boxes.size(), kNone);
    }

    bool IsTaken(size_t index) const { return taken_[index]; }

    size_t FindLowestTouching(const Box& query) const {
        size_t best = kNone;
        if (!nodes_.empty()) Search(0, query, best);
        return best;
    }

    /// Shrinks the bounds along the way to the boxes left, so that a search for the last ones
    /// does not wander through regions that are all taken.
    void Take(size_t index) {
        taken_[index] = true;
        size_t at = leafOf_[index];
        Node& leaf = nodes_[at];
        leaf.lowest = kNone;
        for (const size_t box : std::span(order_).subspan(leaf.first, leaf.count)) {
            if (taken_[box]) continue;
            leaf.bounds = leaf.lowest == kNone ? boxes_[box] : Union(leaf.bounds, boxes_[box]);
            leaf.lowest = std::min(leaf.lowest, box);
        }
        for (at = leaf.parent; at != kNone; at = nodes_[at].parent) {
            Node& node = nodes_[at];
            const Node& left = nodes_[node.left];
            const Node& right = nodes_[node.right];
            node.lowest = std::min(left.lowest, right.lowest);
            if (left.lowest == kNone || right.lowest == kNone) {
                node.bounds = left.lowest == kNone ? right.bounds : left.bounds;
            } else {
                node.bounds = Union(left.bounds, right.bounds);
            }
        }
    }

private:
    struct Node {
        Box bounds;
        size_t parent = kNone;
        size_t left = kNone, right = kNone;  ///< Both or neither.
        size_t first = 0, count = 0;         ///< A leaf's boxes in `order_`.
        size_t lowest = kNone;               ///< The lowest box below that is not taken.
    };

    /// Splits at the median of the boxes' centres along the axis on which they spread most.
    size_t Build(size_t first, size_t count, size_t parent) {
        const size_t at = nodes_.size();
        nodes_.push_back({.parent = parent});
        const auto boxes = std::span(order_).subspan(first, count);
        Box bounds = boxes_[boxes[0]], centres{Centre(boxes[0]), Centre(boxes[0])};
        for (const size_t index : boxes) {
            bounds = Union(bounds, boxes_[index]);
            centres = Union(centres, {Centre(index), Centre(index)});
        }
        nodes_[at].bounds = bounds;
        if (count <= kLeafSize) {
            nodes_[at].first = first;
            nodes_[at].count = count;
            nodes_[at].lowest = *std::ranges::min_element(boxes);
            for (const size_t index : boxes) leafOf_[index] = at;
            return at;
        }
        const bool alongX = centres.max.x - centres.min.x >= centres.max.y - centres.min.y;
        const size_t half = count / 2;
        std::ranges::nth_element(boxes, boxes.begin() + half, {}, [&](size_t index) {
            const Float2 centre = Centre(index);
            return alongX ? centre.x : centre.y;
        });
        const size_t left = Build(first, half, at);
        const size_t right = Build(first + half, count - half, at);
        nodes_[at].left = left;
        nodes_[at].right = right;
        nodes_[at].lowest = std::min(nodes_[left].lowest, nodes_[right].lowest);
        return at;
    }

    Float2 Centre(size_t index) const {
        return boxes_[index].min * 0.5f + boxes_[index].max * 0.5f;
    }

    void Search(size_t at, const Box& query, size_t& best) const {
        const Node& node = nodes_[at];
        if (node.lowest >= best || !node.bounds.Touches(query)) return;
        if (node.left == kNone) {
            for (const size_t index : std::span(order_).subspan(node.first, node.count)) {
                if (index < best && !taken_[index] && boxes_[index].Touches(query)) best = index;
            }
            return;
        }
        // The side with the lower boxes first: its answer may rule out the other side.
        const bool leftFirst = nodes_[node.left].lowest <= nodes_[node.right].lowest;
        Search(leftFirst ? node.left : node.right, query, best);
        Search(leftFirst ? node.right : node.left, query, best);
    }

    std::span<const Box> boxes_;
    std::vector<size_t> order_;
    std::vector<size_t> leafOf_;
    std::vector<bool> taken_;
    std::vector<Node> nodes_;
};

}  // namespace

std::vector<std::vector<size_t>> GroupTouchingBoxes(std::span<const Box> boxes) {
    BoxTree tree(boxes);
    std::vector<std::vector<size_t>> groups;
    std::vector<size_t> path;
    for (size_t start = 0; start < boxes.size(); ++start) {
        if (tree.IsTaken(start)) continue;
        std::vector<size_t>& group = groups.emplace_back();
        // Each box on the path has had its lower neighbours visited; its lowest neighbour left
        // over is the next one that the walk would meet.
        path.assign(1, start);
        tree.Take(start);
        group.push_back(start);
        while (!path.empty()) {
            const size_t next = tree.FindLowestTouching(boxes[path.back()]);
            if (next == kNone) {
                path.pop_back();
                continue;
            }
            tree.Take(next);
            group.push_back(next);
            path.push_back(next);
        }
    }
    return groups;
}

}  // namespace voxtrel
