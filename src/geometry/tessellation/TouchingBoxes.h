#pragma once

#include <span>
#include <vector>

#include "foundation/math/Point.h"

namespace voxtrel {

/// An axis-aligned rectangle. Boxes that overlap or share an edge or a corner touch.
struct Box {
    Float2 min;
    Float2 max;

    bool Touches(const Box& other) const {
        return max.x >= other.min.x && min.x <= other.max.x && max.y >= other.min.y &&
               min.y <= other.max.y;
    }
};

/// The groups of boxes that touch one another, directly or through a chain: each a list of
/// indices into `boxes`, in the order in which a depth-first walk meets them when it takes every
/// box's neighbours from the lowest index up. Groups come in the order of their lowest indices.
/// The walk asks a tree of the boxes for the next neighbour, so that thousands of overlapping
/// boxes cost about as much as thousands of apart ones, instead of a comparison for every pair.
std::vector<std::vector<size_t>> GroupTouchingBoxes(std::span<const Box> boxes);

}  // namespace voxtrel
