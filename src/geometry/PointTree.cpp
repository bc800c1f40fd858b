/*
 * Builds a balanced k-d tree inside one flat array and searches it for points near a segment.
 * Build puts the median of a range at its middle and recurses into both halves; Search derives the
 * same middle from the range's size, so no child links are stored. The two must split alike.
 */
#include "geometry/PointTree.h"

#include <algorithm>

namespace voxtrel {
namespace {

// Tests the box round a and b grown by the margin, not the true distance. For a piece from (0, 0,
// 0) to (1, 1, 0), the point (1, 0, 0) passes too.
bool InBoxOf(Float3 point, Float3 a, Float3 b, float margin) {
    const Float3 excess = Max(Min(a, b) - point, point - Max(a, b));
    return std::max({excess.x, excess.y, excess.z}) <= margin;
}

}  // namespace

PointTree::PointTree(std::span<const Float3> points) {
    nodes_.reserve(points.size());
    for (uint32_t i = 0; i < points.size(); ++i) {
        // A NaN coordinate would break the ordering that nth_element relies on. The stored index
        // still counts the points left out.
        if (IsFinite(points[i])) nodes_.push_back({points[i], i, 0});
    }
    Build(nodes_);
}

void PointTree::Build(std::span<Node> nodes) {
    if (nodes.size() < 2) return;

    Float3 low = nodes.front().position;
    Float3 high = low;
    for (const Node& node : nodes) {
        low = Min(low, node.position);
        high = Max(high, node.position);
    }
    const Float3 extent = high - low;
    const int axis = extent.x >= std::max(extent.y, extent.z) ? 0 : extent.y >= extent.z ? 1 : 2;

    const size_t middle = nodes.size() / 2;
    std::ranges::nth_element(nodes, nodes.begin() + middle, {},
                             [axis](const Node& node) { return node.position[axis]; });
    nodes[middle].axis = axis;
    Build(nodes.first(middle));
    Build(nodes.subspan(middle + 1));
}

void PointTree::FindNearSegment(Float3 start, Float3 end, float margin,
                                std::vector<uint32_t>& found) const {
    if (IsFinite(start) && IsFinite(end)) Search(nodes_, start, end, margin, found);
}

void PointTree::Search(std::span<const Node> nodes, Float3 start, Float3 end, float margin,
                       std::vector<uint32_t>& found) {
    while (!nodes.empty()) {
        const size_t middle = nodes.size() / 2;
        const Node& node = nodes[middle];
        const int axis = node.axis;
        if (start[axis] > end[axis]) std::swap(start, end);

        const float below = node.position[axis] - margin;
        const float above = node.position[axis] + margin;
        // The whole piece lies more than the margin below the plane, so the upper half cannot hold
        // a match.
        if (end[axis] < below) {
            nodes = nodes.first(middle);
            continue;
        }
        if (start[axis] <= above) {
            if (InBoxOf(node.position, start, end, margin)) found.push_back(node.index);

            // Each half sees only its own piece, so a long diagonal visits few nodes.
            const auto crossing = [&](float plane) {
                // The divisor is positive, since both uses have the plane between start and end,
                // with the two ends strictly apart.
                return start + (end - start) * ((plane - start[axis]) / (end[axis] - start[axis]));
            };
            Search(nodes.first(middle), start, end[axis] > above ? crossing(above) : end, margin,
                   found);
            if (start[axis] < below) start = crossing(below);
        }
        nodes = nodes.subspan(middle + 1);
    }
}

}  // namespace voxtrel
