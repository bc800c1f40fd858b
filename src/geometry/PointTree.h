#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/math/Point.h"

namespace voxtrel {

/// A k-d tree that finds the points along a line segment.
class PointTree {
public:
    /// Points that are not finite are left out.
    explicit PointTree(std::span<const Float3> points);

    /// Appends the index of every point within `margin` of the segment, and of a few beyond.
    void FindNearSegment(Float3 start, Float3 end, float margin,
                         std::vector<uint32_t>& found) const;

private:
    /// A range of nodes is a subtree: its middle one splits it along `axis`.
    struct Node {
        Float3 position;
        uint32_t index;
        int axis;
    };

    static void Build(std::span<Node> nodes);
    static void Search(std::span<const Node> nodes, Float3 start, Float3 end, float margin,
                       std::vector<uint32_t>& found);

    std::vector<Node> nodes_;
};

}  // namespace voxtrel
