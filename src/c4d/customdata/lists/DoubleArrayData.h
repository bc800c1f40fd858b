#pragma once

#include <vector>

#include "c4d/file/HyperFile.h"

namespace c4d {

struct DoubleArrayData {
    static constexpr int32_t kTypeId = 180000104;

    std::vector<double> items;

    /// Only level 1 has a known layout. Its array value is there even when it is empty.
    bool Read(HyperFile& file, int32_t level) {
        if (level != 1) return true;
        int32_t count = 0;
        if (!file.ReadCount(count, sizeof(float))) return false;
        items.resize(count);
        return file.ReadArrayValue(items.data(), count);
    }

    /// An array equals only itself, so storing one always counts as a change.
    bool operator==(const DoubleArrayData& other) const { return this == &other; }
};

}  // namespace c4d
