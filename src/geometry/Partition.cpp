#include "geometry/Partition.h"

#include <numeric>

#include "geometry/MeshMath.h"

namespace voxtrel {

void ClassTable::Grow() {
    // Enough for every item to be a class of its own, so this happens once.
    slots_.assign(4 * slots_.size(), kFree);
    for (uint32_t known = 0; known < hashes_.size(); ++known) {
        size_t slot = HomeOf(hashes_[known]);
        while (slots_[slot] != kFree) slot = After(slot);
        slots_[slot] = known;
    }
}

ClassMembers::ClassMembers(const Partition& partition)
    : starts_(partition.ClassCount() + 1), items_(partition.Classes().size()) {
    // A counting sort. Filled from the back, each class's end moves down to its start.
    for (uint32_t index : partition.Classes()) ++starts_[index];
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
    for (size_t item = items_.size(); item-- > 0;) {
        items_[--starts_[partition.ClassOf(item)]] = static_cast<uint32_t>(item);
    }
}

ClassMembers CornersByPosition(const VertexArray& vertices, const TriangleList& triangles) {
    return ClassMembers(Partition(3 * triangles.size(), [&](size_t corner) {
        const Float3& p = vertices[VertexOfCorner(triangles, corner)].position;
        return ExactKey(p.x, p.y, p.z);
    }));
}

}  // namespace voxtrel
