#include "geometry/tessellation/TouchingBoxes.h"

#include <gtest/gtest.h>

#include <random>

namespace voxtrel {
namespace {

/// The groups as a comparison of every pair of boxes and a depth-first walk over the neighbours
/// from the lowest up make them.
std::vector<std::vector<size_t>> GroupEveryPair(std::span<const Box> boxes) {
    std::vector<std::vector<size_t>> neighbours(boxes.size()), groups;
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = 0; j < boxes.size(); ++j) {
            if (i != j && boxes[i].Touches(boxes[j])) neighbours[i].push_back(j);
        }
    }
    std::vector<bool> taken(boxes.size());
    const auto visit = [&](auto& self, size_t index, std::vector<size_t>& group) -> void {
        if (taken[index]) return;
        taken[index] = true;
        group.push_back(index);
        for (const size_t next : neighbours[index]) self(self, next, group);
    };
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!taken[i]) visit(visit, i, groups.emplace_back());
    }
    return groups;
}

TEST(TouchingBoxes, GroupInTheOrderOfAWalkOverEveryPair) {
    EXPECT_TRUE(GroupTouchingBoxes({}).empty());
    // Boxes that only share a corner touch; a chain of them is one group.
    const Box chain[] = {{{0, 0}, {1, 1}}, {{5, 5}, {6, 6}}, {{1, 1}, {2, 2}}, {{2, 2}, {3, 3}}};
    EXPECT_EQ(GroupTouchingBoxes(chain), (std::vector<std::vector<size_t>>{{0, 2, 3}, {1}}));

    // From sparse boxes to heaps of overlapping ones, where the walk's order matters most.
    std::mt19937 random(7);
    for (const float largest : {2.0f, 10.0f, 40.0f, 200.0f}) {
        std::uniform_real_distribution<float> place(0, 300), size(0, largest);
        std::vector<Box> boxes;
        for (int i = 0; i < 600; ++i) {
            const Float2 corner{place(random), place(random)};
            boxes.push_back({corner, corner + Float2{size(random), size(random)}});
        }
        EXPECT_EQ(GroupTouchingBoxes(boxes), GroupEveryPair(boxes)) << largest;
    }
}

}  // namespace
}  // namespace voxtrel
