/*
 * Counts the corners of each class, numbers as groups those classes that have at least two, and
 * then deals the corners out into one flat array.
 */
#include "geometry/NormalGroups.h"

#include "geometry/Partition.h"

namespace voxtrel {

NormalGroups::NormalGroups(const Partition& corners) {
    std::vector<uint32_t> sizes(corners.ClassCount());
    for (uint32_t item : corners.Classes()) ++sizes[item];

    std::vector<uint32_t> groupOfClass(sizes.size(), kAlone);
    for (size_t item = 0; item < sizes.size(); ++item) {
        if (sizes[item] < 2) continue;
        // Read before the push, size() is the new group's number: class sizes 3, 1, 2 give groups
        // 0, kAlone, 1 and starts 0, 3, 5.
        groupOfClass[item] = static_cast<uint32_t>(size());
        starts_.push_back(starts_.back() + sizes[item]);
    }
    if (starts_.size() == 1) return;

    // Corners are placed in ascending order, so each group comes out sorted.
    std::vector<uint32_t> next(starts_.begin(), starts_.end() - 1);
    corners_.resize(starts_.back());
    groupOf_.reserve(corners.Classes().size());
    for (uint32_t corner = 0; corner < corners.Classes().size(); ++corner) {
        const uint32_t group = groupOfClass[corners.ClassOf(corner)];
        groupOf_.push_back(group);
        if (group != kAlone) corners_[next[group]++] = corner;
    }
}

}  // namespace voxtrel
