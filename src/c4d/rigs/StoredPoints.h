#pragma once

#include "c4d/file/HyperFile.h"

namespace c4d {

/// The points of a joint's shape or a skin's rest pose. Old files put a count of their own ahead of
/// the array, and leave an empty array out. False when the array is shorter than that count.
inline bool ReadStoredPoints(HyperFile& file, std::vector<C4DVector>& points) {
    if (!file.VersionBelow11600()) return file.ReadVectorComponents(points);
    points.clear();
    int32_t count = 0;
    if (!file.ReadValue(count) || (count != 0 && !file.ReadVectorArray(points))) return false;
    if (count < 0 || count > std::ssize(points)) return false;
    points.resize(count);
    return true;
}

}  // namespace c4d
