/*
 * Holds an index set as segments spread over blocks and keeps a few running totals beside them.
 * Lookups go through Floor, which finds a candidate from the remembered position or by two binary
 * searches; its callers then test where that segment ends. Select and Deselect edit a segment in
 * place where they can and otherwise use InsertSlot, AppendSlot or RemoveSlot. Those three
 * maintain segmentTotal_ and the holesBefore sums, while selectedCount_ is left to their callers.
 * Between public calls no block is empty, so lookups may take front() and back() of its pairs.
 */
#include "c4d/sets/SegmentBlockArray.h"

#include <algorithm>

#include "c4d/file/HyperFile.h"

namespace c4d {

namespace {

// Fixed figures rather than sizeof, so MemoryUsage does not follow the C++ layout of SegmentBlock.
constexpr int64_t kSlotBytes = 8;
constexpr int64_t kBlockRecordBytes = 24;

/// The fewest slots, doubling from 32, that hold `count` segments.
int32_t SlotsFor(int32_t count) {
    // For 100 segments this goes 32, 64, 128; for 32 it stays at 32.
    int32_t slots = SegmentBlockArray::kFirstBlockSlots;
    while (slots < count) slots *= 2;
    return slots;
}

int64_t Length(const Segment& segment) {
    // Widened before the subtraction, because a segment over the full int32 range holds 2^32
    // indices.
    return int64_t{segment.last} - segment.first + 1;
}

}  // namespace

bool SegmentBlockArray::SegmentBlock::MakeRoom() {
    if (!IsFull()) return true;
    // The caller has to find room in another block when this fails.
    if (slots == kBlockSegments) return false;
    slots *= 2;
    pairs.reserve(slots);
    return true;
}

void SegmentBlockArray::Clear() {
    *this = {};
}

// Lookups.

SegmentBlockArray::Place SegmentBlockArray::Next(Place place) const {
    if (place.slot + 1 < blocks_[place.block].Count()) return {place.block, place.slot + 1};
    return {place.block + 1, 0};
}

std::optional<SegmentBlockArray::Place> SegmentBlockArray::Floor(int32_t index) const {
    if (blocks_.empty()) return std::nullopt;

    // An ascending scan mostly finds the index where the last lookup ended.
    const Place cached = position_;
    // The position is just a hint: changes to the set can leave it past the end or on another
    // segment. Its block and slot are therefore checked before At reads them, and the segment
    // counts only if the index lies between its first and the first of the next one.
    if (cached.block < std::ssize(blocks_) && cached.slot < blocks_[cached.block].Count() &&
        At(cached).first <= index) {
        const Place next = Next(cached);
        if (next == End() || index < At(next).first) return cached;
    }

    // Finds the first block that begins after the index; the one before it must hold the floor
    // segment. If even the first block begins after the index, there is none.
    const auto block = std::ranges::upper_bound(
        blocks_, index, {}, [](const SegmentBlock& b) { return b.pairs.front().first; });
    if (block == blocks_.begin()) return std::nullopt;
    const auto& pairs = std::prev(block)->pairs;
    // Stepping back by one stays inside the block, since its first segment is already known to
    // begin at or below the index.
    const auto slot = std::ranges::upper_bound(pairs, index, {}, &Segment::first) - 1;
    position_ = {static_cast<int32_t>(block - blocks_.begin() - 1),
                 static_cast<int32_t>(slot - pairs.begin())};
    return position_;
}

std::optional<SegmentBlockArray::Place> SegmentBlockArray::LocateSegment(int32_t index) const {
    const auto floor = Floor(index);
    // Segments are disjoint and ascending, so if the floor segment ends before the index, no other
    // can hold it.
    if (floor && index <= At(*floor).last) return floor;
    return std::nullopt;
}

int32_t SegmentBlockArray::SegmentAt(Place place) const {
    if (place.block < 0 || place.block >= std::ssize(blocks_)) return segmentTotal_;
    // Counts as if earlier blocks were full, then takes off what they lack. With counts 512, 500
    // and 300, holesBefore is 0, 0 and 12, so slot 5 of the third block is 2 * 512 + 5 - 12 =
    // 1017.
    return place.block * kBlockSegments + place.slot - blocks_[place.block].holesBefore;
}

std::optional<int32_t> SegmentBlockArray::FindSegmentIndex(int32_t index) const {
    const auto place = LocateSegment(index);
    return place ? std::optional(SegmentAt(*place)) : std::nullopt;
}

int32_t SegmentBlockArray::SegmentAtOrAfter(int32_t index) const {
    if (IsEmpty() || index <= blocks_.front().pairs.front().last) return 0;
    if (index > blocks_.back().pairs.back().last) return segmentTotal_;
    const auto floor = Floor(index);
    if (!floor) return 0;
    // With segments [0, 4] and [10, 12], index 7 has the floor [0, 4], which ends too early, so
    // the answer is the next one, 1.
    return SegmentAt(index <= At(*floor).last ? *floor : Next(*floor));
}

std::optional<SegmentBlockArray::Place> SegmentBlockArray::LocateIndex(int32_t globalIndex) const {
    if (globalIndex < 0 || globalIndex >= segmentTotal_) return std::nullopt;
    // A block starts at the sum of the counts before it, which is what its holes leave.
    const auto start = [](const SegmentBlockArray& array, int32_t block) {
        return block * kBlockSegments - array.blocks_[block].holesBefore;
    };
    int32_t low = 0, high = static_cast<int32_t>(blocks_.size()) - 1;
    while (low < high) {
        // Rounding up makes `low = middle` advance when two blocks are left; rounding down would
        // loop forever. With block starts 0, 512 and 1012, global index 1000 ends in block 1 at
        // slot 488.
        const int32_t middle = (low + high + 1) / 2;
        start(*this, middle) <= globalIndex ? low = middle : high = middle - 1;
    }
    return Place{low, globalIndex - start(*this, low)};
}

std::optional<Segment> SegmentBlockArray::GetSegment(int32_t globalIndex) const {
    const auto place = LocateIndex(globalIndex);
    return place ? std::optional(At(*place)) : std::nullopt;
}

std::optional<Segment> SegmentBlockArray::NextSegment(Place& place) const {
    // Also ends a walk: at the end place this returns nothing and leaves `place` as it is.
    if (place.block < 0 || place.block >= std::ssize(blocks_) || place.slot < 0 ||
        place.slot >= blocks_[place.block].Count()) {
        return std::nullopt;
    }
    const Segment segment = At(place);
    place = Next(place);
    return segment;
}

std::optional<int32_t> SegmentBlockArray::FirstIndex() const {
    return IsEmpty() ? std::nullopt : std::optional(blocks_.front().pairs.front().first);
}

int64_t SegmentBlockArray::SlotCount() const {
    int64_t slots = 0;
    for (const SegmentBlock& block : blocks_) slots += block.slots;
    return slots;
}

int64_t SegmentBlockArray::MemoryUsage() const {
    // Counts from blockCapacity_, not from the vector's own capacity. One block of 32 slots gives
    // 8 * 32 + 24 * 128 = 3328.
    return kSlotBytes * SlotCount() + kBlockRecordBytes * blockCapacity_;
}

std::vector<SegmentBlockArray::BlockShape> SegmentBlockArray::Blocks() const {
    std::vector<BlockShape> shapes;
    for (const SegmentBlock& block : blocks_)
        shapes.push_back({block.Count(), block.slots, block.holesBefore});
    return shapes;
}

bool SegmentBlockArray::operator==(const SegmentBlockArray& other) const {
    if (segmentTotal_ != other.segmentTotal_ || selectedCount_ != other.selectedCount_)
        return false;
    Place mine, theirs;
    // Walks both sets segment by segment, because equal sets may be divided into blocks
    // differently after different changes.
    for (auto a = NextSegment(mine), b = other.NextSegment(theirs); a || b;
         a = NextSegment(mine), b = other.NextSegment(theirs)) {
        if (a != b) return false;
    }
    return true;
}

// Changes.

bool SegmentBlockArray::Select(int32_t index) {
    const auto floor = Floor(index);
    if (floor && index <= At(*floor).last) return false;

    const Place next = floor ? Next(*floor) : Place{};
    const bool hasNext = next != End();
    // The sums are made in 64 bits so that an index at the int32 limit does not overflow.
    const bool touchesPrevious = floor && int64_t{At(*floor).last} + 1 == index;
    const bool touchesNext = hasNext && At(next).first == int64_t{index} + 1;
    if (touchesPrevious && touchesNext) {
        // The index closes a gap of one: the earlier segment takes over the end of the later one
        // before that is removed.
        At(*floor).last = At(next).last;
        RemoveSlot(next);
    } else if (touchesPrevious) {
        At(*floor).last = index;
    } else if (touchesNext) {
        At(next).first = index;
    } else if (!hasNext) {
        AppendSlot({index, index});
    } else {
        // Behind the segment before it, so that a full block passes it on to a neighbour.
        InsertSlot(floor ? Place{floor->block, floor->slot + 1} : Place{}, {index, index});
    }
    ++selectedCount_;
    return true;
}

bool SegmentBlockArray::Deselect(int32_t index) {
    const auto place = LocateSegment(index);
    if (!place) return false;
    Segment& segment = At(*place);
    if (segment.first == segment.last) {
        RemoveSlot(*place);
    } else if (index == segment.first) {
        ++segment.first;
    } else if (index == segment.last) {
        --segment.last;
    } else {
        const Segment lower{segment.first, index - 1};
        // The segment is narrowed before the insertion, which can move the pairs and leave the
        // reference dangling. Removing 5 from [3, 9] leaves [6, 9] here and puts [3, 4] in front
        // of it.
        segment.first = index + 1;
        InsertSlot(*place, lower);
    }
    --selectedCount_;
    return true;
}

void SegmentBlockArray::ToggleRange(int32_t first, int32_t last) {
    // By whole segments, which gives what toggling index by index would, at the cost of the
    // segments rather than of the range.
    BaseSelect select;
    CopyToSelect(select);
    select.ToggleRange(first, last);
    // Rebuilds the blocks packed, so places taken before this call no longer hold.
    CopyFromSelect(select);
}

void SegmentBlockArray::SetRange(int32_t first, int32_t last) {
    Clear();
    const Segment segment{first, std::max(first, last)};
    AppendSlot(segment);
    // AppendSlot counts segments, not indices, so the selected count is set here.
    selectedCount_ = Length(segment);
}

// Slots.

void SegmentBlockArray::InsertBlock(int32_t at) {
    // blockCapacity_ is a tally of its own that goes 128, 256, 512 and so on; it does not steer
    // the vector's allocation.
    if (std::ssize(blocks_) == blockCapacity_) {
        blockCapacity_ = blockCapacity_ == 0 ? kFirstBlockCapacity : 2 * blockCapacity_;
    }
    SegmentBlock block;
    block.pairs.reserve(block.slots);
    blocks_.insert(blocks_.begin() + at, std::move(block));
}

void SegmentBlockArray::AppendSlot(Segment segment) {
    if (blocks_.empty() || !blocks_.back().MakeRoom()) InsertBlock(std::ssize(blocks_));
    blocks_.back().pairs.push_back(segment);
    ++segmentTotal_;
    // The last block's count affects no other block's sum, so this matters when the block is new.
    UpdateHoles(static_cast<int32_t>(blocks_.size()) - 1);
}

void SegmentBlockArray::InsertSlot(Place place, Segment segment) {
    const auto [p, q] = place;
    const auto insertAt = [&](int32_t block, int32_t slot) {
        auto& pairs = blocks_[block].pairs;
        pairs.insert(pairs.begin() + slot, segment);
    };
    const auto finish = [&](int32_t firstChanged) {
        ++segmentTotal_;
        UpdateHoles(firstChanged);
    };

    if (p == std::ssize(blocks_)) return AppendSlot(segment);
    // The slot behind a block of 512 gets a new block of its own after it, and nothing moves.
    if (q == kBlockSegments) {
        InsertBlock(p + 1);
        insertAt(p + 1, 0);
        return finish(p + 1);
    }
    if (blocks_[p].MakeRoom()) {
        insertAt(p, q);
        return finish(p);
    }

    // Block p holds 512: make room in a neighbour, the one before when the one after is full.
    const bool nextFull = p + 1 == std::ssize(blocks_) || blocks_[p + 1].Count() == kBlockSegments;
    if (nextFull && p > 0 && blocks_[p - 1].Count() < kBlockSegments) {
        SegmentBlock& previous = blocks_[p - 1];
        previous.MakeRoom();
        // A segment that goes before the first of block p can simply end the previous block; the
        // order stays the same.
        if (q == 0) {
            previous.pairs.push_back(segment);
            return finish(p - 1);
        }
        auto& pairs = blocks_[p].pairs;
        // Moves the front of block p, but nothing from slot q on, into the free slots. If the
        // previous block holds 40 of 64 and q is 100, 24 pairs move and the new one goes to slot
        // 76.
        const int32_t moved = std::min(q, previous.slots - previous.Count());
        previous.pairs.insert(previous.pairs.end(), pairs.begin(), pairs.begin() + moved);
        pairs.erase(pairs.begin(), pairs.begin() + moved);
        insertAt(p, q - moved);
        return finish(p - 1);
    }

    // The insertion can reallocate blocks_, so the references below are taken after it.
    if (nextFull) InsertBlock(p + 1);
    SegmentBlock& following = blocks_[p + 1];
    following.MakeRoom();
    auto& pairs = blocks_[p].pairs;
    // Moves the tail from slot q on, as far as it fits, so q is still valid afterwards. With a new
    // block of 32 slots and q at 100, 32 pairs move and block p ends with 481.
    const int32_t moved = std::min(kBlockSegments - q, following.slots - following.Count());
    following.pairs.insert(following.pairs.begin(), pairs.end() - moved, pairs.end());
    pairs.erase(pairs.end() - moved, pairs.end());
    insertAt(p, q);
    finish(p);
}

void SegmentBlockArray::RemoveSlot(Place place) {
    const auto [p, q] = place;
    SegmentBlock& block = blocks_[p];
    // A block that would be at most half full shrinks to half its slots.
    if (block.Count() <= block.slots / 2 && block.slots > kFirstBlockSlots) {
        // The test uses the count before the removal: a block with 32 of 64 slots in use shrinks
        // and ends with 31 of 32, while one with 33 keeps its 64.
        block.slots /= 2;
        block.pairs.erase(block.pairs.begin() + q);
        block.pairs.shrink_to_fit();
    } else {
        block.pairs.erase(block.pairs.begin() + q);
    }
    --segmentTotal_;

    // Remembers the segment that followed the removed one. If the block has gone, the next one has
    // moved down to p. The result may lie past the end, which Floor checks for.
    position_ = q < block.Count() ? place : Place{p + 1, 0};
    if (block.pairs.empty()) {
        blocks_.erase(blocks_.begin() + p);
        position_ = {p, 0};
        if (blockCapacity_ > kFirstBlockCapacity && std::ssize(blocks_) <= blockCapacity_ / 2) {
            blockCapacity_ /= 2;
        }
    }
    UpdateHoles(p);
}

void SegmentBlockArray::UpdateHoles(int32_t fromBlock) {
    // Each sum builds on the block before it, so callers pass the first block whose count or
    // position changed, and the later ones follow.
    for (int32_t b = std::max(fromBlock, 0); b < std::ssize(blocks_); ++b) {
        blocks_[b].holesBefore =
            b == 0 ? 0 : blocks_[b - 1].holesBefore + kBlockSegments - blocks_[b - 1].Count();
    }
}

void SegmentBlockArray::SetSegmentCount(int32_t count) {
    if (count <= 0) return Clear();
    // Rounds up: 1300 segments need 3 blocks, filled with 512, 512 and 276.
    const int32_t needed = (count + kBlockSegments - 1) / kBlockSegments;
    if (std::ssize(blocks_) > needed) blocks_.resize(needed);

    int32_t remaining = count;
    for (int32_t b = 0; b < needed; ++b) {
        const int32_t filled = std::min(remaining, kBlockSegments);
        if (b == std::ssize(blocks_)) {
            InsertBlock(b);
            blocks_[b].slots = SlotsFor(filled);
        }
        // Blocks that stay may gain slots here but do not give them back.
        SegmentBlock& block = blocks_[b];
        while (block.slots < filled) block.slots *= 2;
        block.pairs.resize(filled);
        remaining -= filled;
    }
    segmentTotal_ = count;
    position_ = {};
    UpdateHoles(0);
}

// Conversions.

void SegmentBlockArray::CopyToSelect(BaseSelect& select) const {
    std::vector<Segment> segments;
    segments.reserve(segmentTotal_);
    for (const SegmentBlock& block : blocks_) {
        segments.insert(segments.end(), block.pairs.begin(), block.pairs.end());
    }
    select.SetSegments(std::move(segments));
}

void SegmentBlockArray::CopyFromSelect(const BaseSelect& select) {
    const auto segments = select.GetSegments();
    if (segments.empty()) return Clear();
    SetSegmentCount(select.GetSegmentCount());
    auto next = segments.begin();
    for (SegmentBlock& block : blocks_) {
        // SetSegmentCount has sized the blocks in order to add up to the segment count, so the
        // copy runs through the segments once.
        std::copy_n(next, block.Count(), block.pairs.begin());
        next += block.Count();
    }
    // SetSegmentCount does not touch the selected count, so it is taken over separately.
    selectedCount_ = select.GetSelectedCount();
}

bool SegmentBlockArray::ReadSegmentSelection(HyperFile& file) {
    std::vector<int32_t> words;
    if (!file.ReadWordArray(words)) return false;
    // A last word without a partner is ignored. A failed read has returned already and leaves the
    // set unchanged.
    std::vector<Segment> segments(words.size() / 2);
    for (size_t i = 0; i < segments.size(); ++i) segments[i] = {words[2 * i], words[2 * i + 1]};
    BaseSelect select;
    select.SetSegments(std::move(segments));
    CopyFromSelect(select);
    return true;
}

}  // namespace c4d
