#pragma once

#include <vector>

#include "c4d/animation/CKey.h"

namespace c4d {

/// One animated value: keys in the order of their times, and the rules that join them.
///
/// Keys further than 10,000 seconds from zero are kept when a file has them, but have no index and
/// cannot be added. A file's order is taken on trust. Every `index` result may be null, and
/// receives -1 when there is no key.
class CCurve final : public BaseList2D {
public:
    enum class Find { Exact, AtOrBefore, AtOrAfter };

    explicit CCurve(CTrack* track = nullptr) : track_(track) {}

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;

    CTrack* Track() const { return track_; }
    int32_t KeyCount() const { return static_cast<int32_t>(keys_.size()); }
    CKey* KeyAt(int32_t index) const {
        return index >= 0 && index < KeyCount() ? keys_[index] : nullptr;
    }
    RationalTime StartTime() const { return keys_.empty() ? RationalTime() : keys_[0]->Time(); }
    RationalTime EndTime() const { return keys_.empty() ? RationalTime() : keys_.back()->Time(); }

    CKey* FindKey(const RationalTime& time, int32_t* index = nullptr,
                  Find mode = Find::Exact) const;
    /// The first key that is not muted, from `start` upwards or downwards.
    CKey* NextFreeKey(int32_t start, int32_t* index = nullptr) const;
    CKey* PreviousFreeKey(int32_t start, int32_t* index = nullptr) const;

    // Editing. Where a key already has the time of a new one, it is reset and stays instead.

    CKey* InsertKey(std::unique_ptr<CKey> key, int32_t* index = nullptr);
    CKey* AddKey(const RationalTime& time, int32_t* index = nullptr);
    /// Whether this very key is now in the curve.
    bool AddKeyObject(std::unique_ptr<CKey> key);
    /// Adds a key on the curve, and shortens the handles around it so that no value changes.
    CKey* InsertKeyKeepShape(const RationalTime& time, int32_t* index = nullptr);
    bool DeleteKey(int32_t index);
    /// Replaces a key that is at `time`. Returns the index of the moved key's new predecessor: -1
    /// when it has none, and when nothing was moved.
    int32_t MoveKey(const RationalTime& time, int32_t index);
    void FlushKeys();

    // Evaluation.

    /// A quarter of the slope between the key's free neighbours.
    Handles<RationalTime> ComputeAutoTangents(int32_t index) const;
    /// The handles in effect, after automatic tangents and the overshoot clamp; times in seconds.
    Handles<double> KeyTangents(int32_t index) const;
    double GetValue(const RationalTime& time) const { return GetValueAt(time.Seconds()); }
    double GetValueAt(double seconds) const;
    /// The same for a caller that knows between which keys the time lies, or places them itself.
    double GetValueAt(double seconds, int32_t a, int32_t b, double timeA, double timeB) const;

private:
    void RebuildKeyArray();
    int32_t FindIndex(const RationalTime& time, Find mode) const;
    CKey* Found(int32_t index, int32_t* result) const;
    CKey* FindFreeKey(int32_t start, int32_t step, int32_t* index) const;
    void Place(std::unique_ptr<CKey> key, int32_t index);
    std::unique_ptr<CKey> Take(int32_t index);
    bool IsExtreme(int32_t index) const;
    void SplitSegment(int32_t index, Handles<double> before, Handles<double> after);

    RootCKey list_;
    std::vector<CKey*> keys_;  ///< the members of the list that have an index
    CTrack* track_;
};

}  // namespace c4d
