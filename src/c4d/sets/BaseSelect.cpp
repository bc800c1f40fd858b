#include "c4d/sets/BaseSelect.h"

#include <algorithm>
#include <limits>

#include "c4d/file/HyperFile.h"

namespace c4d {

namespace {

using Segments = std::vector<Segment>;

bool IsInverted(const Segment& segment) {
    return segment.last < segment.first;
}

/// Ascending, with a gap between every two. The set operations work on whole segments, so that
/// their cost does not depend on how large the indices are.
Segments Normalized(Segments segments) {
    std::erase_if(segments, IsInverted);
    std::ranges::sort(segments, {}, &Segment::first);
    Segments merged;
    for (const Segment& segment : segments) {
        if (!merged.empty() && segment.first <= int64_t{merged.back().last} + 1) {
            merged.back().last = std::max(merged.back().last, segment.last);
        } else {
            merged.push_back(segment);
        }
    }
    return merged;
}

Segments Union(Segments a, const Segments& b) {
    a.insert(a.end(), b.begin(), b.end());
    return Normalized(std::move(a));
}

Segments Complement(const Segments& segments) {
    using Limits = std::numeric_limits<int32_t>;
    Segments gaps;
    int64_t next = Limits::min();
    for (const Segment& segment : Normalized(segments)) {
        if (segment.first > next) gaps.push_back({static_cast<int32_t>(next), segment.first - 1});
        next = int64_t{segment.last} + 1;
    }
    if (next <= Limits::max()) gaps.push_back({static_cast<int32_t>(next), Limits::max()});
    return gaps;
}

Segments Difference(const Segments& a, const Segments& b) {
    return Complement(Union(Complement(a), b));
}

bool ReadPairs(HyperFile& file, Segments& segments) {
    int32_t count = 0;
    if (!file.ReadCount(count, 2 * kInt32ValueBytes)) return false;
    segments.resize(count);
    return std::ranges::all_of(segments,
                               [&](Segment& s) { return file.ReadValues(s.first, s.last); });
}

}  // namespace

int64_t BaseSelect::GetSelectedCount() const {
    int64_t count = 0;
    for (const Segment& segment : segments_) count += int64_t{segment.last} - segment.first + 1;
    return count;
}

bool BaseSelect::IsAllSelected(int32_t count) const {
    return segments_.size() == 1 && segments_[0].first == 0 &&
           segments_[0].last >= int64_t{count} - 1;
}

int32_t BaseSelect::FindSegment(int32_t index) const {
    const int32_t count = GetSegmentCount();
    for (int32_t guess : {cursor_, cursor_ + 1}) {
        if (guess < count && segments_[guess].first <= index &&
            (guess + 1 == count || index < segments_[guess + 1].first)) {
            return cursor_ = guess;
        }
    }
    const auto after = std::ranges::upper_bound(segments_, index, {}, &Segment::first);
    const auto found = static_cast<int32_t>(after - segments_.begin()) - 1;
    cursor_ = std::max(found, 0);
    return found;
}

bool BaseSelect::Contains(int32_t index) const {
    const int32_t found = FindSegment(index);
    return found >= 0 && index <= segments_[found].last;
}

void BaseSelect::AddIndex(int32_t index) {
    if (Contains(index)) return;
    ++changeCount_;
    const auto next = segments_.begin() + (FindSegment(index) + 1);
    const bool touchesPrevious = next != segments_.begin() && next[-1].last + 1 == index;
    const bool touchesNext = next != segments_.end() && next->first == int64_t{index} + 1;

    if (touchesPrevious || touchesNext) last_ = index;
    if (touchesPrevious && touchesNext) {
        next[-1].last = next->last;
        segments_.erase(next);
    } else if (touchesPrevious) {
        next[-1].last = index;
    } else if (touchesNext) {
        next->first = index;
    } else {
        segments_.insert(next, {index, index});
    }
}

void BaseSelect::DeselectIndex(int32_t index) {
    if (!Contains(index)) return;
    ++changeCount_;
    const auto segment = segments_.begin() + FindSegment(index);
    if (segment->first == segment->last) {
        segments_.erase(segment);
        last_ = 0;
    } else if (index == segment->first || index == segment->last) {
        index == segment->first ? ++segment->first : --segment->last;
        last_ = index;
    } else {
        const Segment upper{index + 1, segment->last};
        segment->last = index - 1;
        segments_.insert(segment + 1, upper);
    }
}

void BaseSelect::ToggleRange(int32_t first, int32_t last) {
    if (!segments_.empty()) last_ = last;
    const Segments range = {{first, last}};
    Replace(Union(Difference(segments_, range), Difference(range, segments_)));
}

void BaseSelect::SetSegments(std::vector<Segment> segments) {
    std::erase_if(segments, IsInverted);
    last_ = segments.empty() ? 0 : segments.back().last;
    Replace(std::move(segments));
}

void BaseSelect::Replace(std::vector<Segment> segments) {
    segments_ = std::move(segments);
    cursor_ = 0;
    ++changeCount_;
}

void BaseSelect::Merge(const BaseSelect& other) {
    if (other.segments_.empty()) return;
    last_ = other.last_;
    Replace(Union(segments_, other.segments_));
}

void BaseSelect::Subtract(const BaseSelect& other) {
    if (segments_.empty() || other.segments_.empty()) return;
    last_ = other.last_;
    Replace(Difference(segments_, other.segments_));
}

void BaseSelect::Intersect(const BaseSelect& other) {
    if (segments_.empty()) return;
    last_ = other.last_;
    Replace(Difference(segments_, Complement(other.segments_)));
}

std::vector<uint8_t> BaseSelect::ToFlagBytes(int64_t count) const {
    std::vector<uint8_t> flags(std::max<int64_t>(count, 0));
    for (const Segment& segment : Normalized(segments_)) {
        const int64_t begin = std::max(segment.first, 0);
        const int64_t end = std::min(int64_t{segment.last} + 1, count);
        if (begin < end) std::fill(flags.begin() + begin, flags.begin() + end, 1);
    }
    return flags;
}

void BaseSelect::SetFromByteFlags(std::span<const uint8_t> flags) {
    Segments runs;
    for (int32_t i = 0; i < std::ssize(flags); ++i) {
        if (!flags[i]) continue;
        if (i == 0 || !flags[i - 1]) runs.push_back({i, i});
        runs.back().last = i;
    }
    SetSegments(std::move(runs));
}

bool BaseSelect::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    if (id != kChunk) return false;
    if (level >= 0) {
        Segments segments;
        if (!ReadPairs(file, segments)) return false;
        SetSegments(std::move(segments));
        if (level > 0 && !file.ReadInt32Value(last_)) return false;
    }
    file.SkipToChunkEnd();
    return true;
}

bool BaseSelect::Read(HyperFile& file) {
    if (file.Next<int32_t>() < 0) return true;
    Segments segments;
    if (!ReadPairs(file, segments)) return false;
    SetSegments(Normalized(std::move(segments)));
    return true;
}

}  // namespace c4d
