#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace c4d {

class HyperFile;

/// The indices from `first` to `last`, both included.
struct Segment {
    int32_t first = 0;
    int32_t last = 0;
    bool operator==(const Segment&) const = default;
};

/// A set of point, edge or polygon indices, as ascending segments. Segments from a file are kept as
/// they come, so their indices may be negative or beyond the geometry. Lookups remember their
/// place, so even they are for one thread at a time.
class BaseSelect {
public:
    static constexpr int32_t kChunk = 110011;

    std::span<const Segment> GetSegments() const { return segments_; }
    int32_t GetSegmentCount() const { return static_cast<int32_t>(segments_.size()); }
    int64_t GetSelectedCount() const;
    bool IsAllSelected(int32_t count) const;
    /// Stored with the set; the reader gives it no meaning.
    int32_t Last() const { return last_; }
    /// Rises with every change.
    uint32_t ChangeCount() const { return changeCount_; }
    bool operator==(const BaseSelect& other) const { return segments_ == other.segments_; }

    /// Constant time in an ascending scan.
    bool Contains(int32_t index) const;
    /// The last segment that starts at or before `index`; -1 when there is none.
    int32_t FindSegment(int32_t index) const;

    void AddIndex(int32_t index);
    void DeselectIndex(int32_t index);
    void ToggleIndex(int32_t index) { Contains(index) ? DeselectIndex(index) : AddIndex(index); }
    void SetRange(int32_t first, int32_t last) { SetSegments({{first, last}}); }
    void ToggleRange(int32_t first, int32_t last);
    void ClearAll() { SetSegments({}); }
    /// Takes them as given, except those that end before they start.
    void SetSegments(std::vector<Segment> segments);

    void Merge(const BaseSelect& other);
    void Subtract(const BaseSelect& other);
    void Intersect(const BaseSelect& other);

    /// One byte for each index in [0, count): 1 when it is selected.
    std::vector<uint8_t> ToFlagBytes(int64_t count) const;
    void SetFromByteFlags(std::span<const uint8_t> flags);

    /// The selection chunk of tags and polygon objects, with the contract of
    /// PrivateChunk::ReadChunk.
    bool ReadChunk(HyperFile& file, int32_t id, int32_t level);
    /// The form inside custom data: a version, then pairs in any order.
    bool Read(HyperFile& file);

private:
    void Replace(std::vector<Segment> segments);

    std::vector<Segment> segments_;
    mutable int32_t cursor_ = 0;
    uint32_t changeCount_ = 0;
    int32_t last_ = 0;
};

}  // namespace c4d
