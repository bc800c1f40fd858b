#include "c4d/sets/RangeValueList.h"

#include <algorithm>

#include "c4d/file/HyperFile.h"

namespace c4d {

int32_t RangeValueList::BinarySearch(int32_t index) const {
    return static_cast<int32_t>(std::ranges::lower_bound(ranges, index, {}, &Range::last) -
                                ranges.begin());
}

const RangeValueList::Range* RangeValueList::Find(int32_t index) const {
    const auto range = ranges.begin() + BinarySearch(index);
    return range != ranges.end() && range->first <= index ? &*range : nullptr;
}

void RangeValueList::AddIndex(int32_t index) {
    if (Find(index)) return;
    ++total;
    const auto next = ranges.begin() + BinarySearch(index);
    const bool touchesPrevious = next != ranges.begin() && next[-1].last + 1 == index;
    const bool touchesNext = next != ranges.end() && next->first - 1 == index;

    if (touchesPrevious) {
        next[-1].last = touchesNext ? next->last : index;
        if (touchesNext) ranges.erase(next);
    } else if (touchesNext) {
        next->first = index;
    } else {
        ranges.insert(next, {index, index});
    }
}

void RangeValueList::RemoveIndex(int32_t index) {
    if (!Find(index)) return;
    --total;
    const auto range = ranges.begin() + BinarySearch(index);
    if (range->first == range->last) {
        ranges.erase(range);
    } else if (index == range->last) {
        --range->last;
    } else {
        const int32_t first = std::exchange(range->first, index + 1);
        if (first < index) ranges.insert(range, {first, index - 1});
    }
}

bool RangeValueList::Read(HyperFile& file) {
    constexpr int64_t kWordsPerRange = 3;
    int32_t lastHit = 0, count = 0;
    if (!file.ReadValues(total, lastHit) || !file.ReadCountOrNone(count, sizeof(Range)))
        return false;

    std::vector<int32_t> words(count * kWordsPerRange);
    if (count != 0 &&
        !(file.VersionBelow11600() ? file.ReadMemoryWords(words)
                                   : file.ReadArrayValue(words.data(), words.size()))) {
        return false;
    }
    // Older files keep the ranges in a block, which may hold more than the count asks for.
    if (std::ssize(words) < count * kWordsPerRange) return file.SetError(FileError::BadContent);
    words.resize(count * kWordsPerRange);

    ranges.clear();
    for (size_t i = 0; i < words.size(); i += kWordsPerRange) {
        ranges.push_back({words[i], words[i + 1], words[i + 2]});
    }
    return true;
}

}  // namespace c4d
