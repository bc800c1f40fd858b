#pragma once

#include <cstdint>
#include <vector>

namespace c4d {

class HyperFile;

/// Ascending, disjoint ranges of indices that each carry a value: the index of sparse per-point
/// data. The owner keeps the values up to date, and checks a list that came from a file. Lookups
/// keep no state, so readers may share a list.
struct RangeValueList {
    struct Range {
        int32_t first = 0;
        int32_t last = 0;
        int32_t value = -1;
        bool operator==(const Range&) const = default;
    };

    std::vector<Range> ranges;
    int32_t total = 0;  ///< how many indices the ranges cover

    /// The position of the first range that does not end below `index`.
    int32_t BinarySearch(int32_t index) const;
    /// Null when no range holds it.
    const Range* Find(int32_t index) const;

    /// Extends or joins the ranges that it touches.
    void AddIndex(int32_t index);
    /// When this splits a range, the upper half keeps the value.
    void RemoveIndex(int32_t index);

    bool Read(HyperFile& file);
};

}  // namespace c4d
