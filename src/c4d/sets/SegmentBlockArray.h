#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "c4d/sets/BaseSelect.h"

namespace c4d {

class HyperFile;

/// The index set of the selection custom data: ascending, disjoint segments like a BaseSelect's,
/// kept in blocks of at most 512, so that selecting or deselecting an index moves no more than one
/// block of them. A block's slots grow and shrink by doubling and halving.
///
/// Segments have a global index, counted over all blocks, and a place, a block and a slot in it.
/// Lookups remember the last place they found, which makes ascending scans cheap; so even they are
/// for one thread at a time. Copies are deep and take the selected count along.
class SegmentBlockArray {
public:
    static constexpr int32_t kBlockSegments = 512;
    static constexpr int32_t kFirstBlockSlots = 32;
    static constexpr int32_t kFirstBlockCapacity = 128;

    /// Where a segment is.
    struct Place {
        int32_t block = 0;
        int32_t slot = 0;
        bool operator==(const Place&) const = default;
    };

    /// A block as a reader of the layout sees it.
    struct BlockShape {
        int32_t count = 0;
        int32_t slots = 0;        ///< allocated: 32, 64, 128, 256 or 512
        int32_t holesBefore = 0;  ///< 512 - count, summed over the blocks before it
        bool operator==(const BlockShape&) const = default;
    };

    int32_t SegmentCount() const { return segmentTotal_; }
    int64_t SelectedCount() const { return selectedCount_; }
    bool IsEmpty() const { return segmentTotal_ == 0; }

    void Clear();
    /// Each answers whether the index was not already in the state it asks for.
    bool Select(int32_t index);
    bool Deselect(int32_t index);
    void Toggle(int32_t index) { IsSelected(index) ? Deselect(index) : Select(index); }
    /// Toggles every index of [first, last] in turn.
    void ToggleRange(int32_t first, int32_t last);
    /// Just [first, max(first, last)].
    void SetRange(int32_t first, int32_t last);

    bool IsSelected(int32_t index) const { return LocateSegment(index).has_value(); }
    /// The place of the segment that holds the index.
    std::optional<Place> LocateSegment(int32_t index) const;
    /// The global index of the segment that holds the index.
    std::optional<int32_t> FindSegmentIndex(int32_t index) const;
    /// The global index of the segment that holds the index or comes first after it; SegmentCount
    /// when there is none.
    int32_t SegmentAtOrAfter(int32_t index) const;
    std::optional<Segment> GetSegment(int32_t globalIndex) const;
    /// The global index of a place; SegmentCount for a block that does not exist.
    int32_t SegmentAt(Place place) const;
    /// The segment at `place`, which then moves on to the next one. Nothing past the end.
    std::optional<Segment> NextSegment(Place& place) const;
    std::optional<int32_t> FirstIndex() const;

    /// Allocated segment slots in all blocks.
    int64_t SlotCount() const;
    /// 8 bytes a slot, and 24 for each block record that the block array has room for.
    int64_t MemoryUsage() const;
    std::vector<BlockShape> Blocks() const;

    /// Resizes to `count` segments, keeping those that stay; new ones are {0, 0}.
    void SetSegmentCount(int32_t count);
    void CopyToSelect(BaseSelect& select) const;
    void CopyFromSelect(const BaseSelect& select);
    /// The segment pairs of a file: a count of numbers and an array, or one memory value of
    /// little-endian words in older files. Pairs that end before they start are dropped.
    bool ReadSegmentSelection(HyperFile& file);

    bool operator==(const SegmentBlockArray& other) const;

private:
    struct SegmentBlock {
        std::vector<Segment> pairs;
        int32_t slots = kFirstBlockSlots;
        int32_t holesBefore = 0;

        int32_t Count() const { return static_cast<int32_t>(pairs.size()); }
        bool IsFull() const { return Count() == slots; }
        /// Doubles the slots when they are all in use; false at 512.
        bool MakeRoom();
    };

    /// The segment with the greatest first at or below the index, or nothing before the first.
    std::optional<Place> Floor(int32_t index) const;
    Segment& At(Place place) { return blocks_[place.block].pairs[place.slot]; }
    const Segment& At(Place place) const { return blocks_[place.block].pairs[place.slot]; }
    /// The place after `place`; the end is {block count, 0}.
    Place Next(Place place) const;
    Place End() const { return {static_cast<int32_t>(blocks_.size()), 0}; }
    std::optional<Place> LocateIndex(int32_t globalIndex) const;

    void InsertSlot(Place place, Segment segment);
    void AppendSlot(Segment segment);
    void InsertBlock(int32_t at);
    void RemoveSlot(Place place);
    void UpdateHoles(int32_t fromBlock);

    std::vector<SegmentBlock> blocks_;
    int32_t blockCapacity_ = 0;
    int32_t segmentTotal_ = 0;
    int64_t selectedCount_ = 0;
    mutable Place position_;
};

}  // namespace c4d
