// Reading a curve, and finding, adding and moving its keys.

#include "c4d/animation/CCurve.h"

#include "c4d/file/HyperFile.h"

namespace c4d {

namespace {

constexpr int32_t kKeysChunk = 110419;
constexpr double kTimeWindowSeconds = 10000;

// Both ends count as inside, so a key at exactly 10000 seconds gets an index.
bool IsInTimeWindow(const RationalTime& time) {
    static const RationalTime first = RationalTime::FromSeconds(-kTimeWindowSeconds);
    static const RationalTime last = RationalTime::FromSeconds(kTimeWindowSeconds);
    return !(time < first) && !(time > last);
}

}  // namespace

bool CCurve::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    if (id != kKeysChunk) return BaseList2D::ReadChunk(file, id, level);
    // A second key list replaces the keys of the first, which nothing may point at meanwhile.
    keys_.clear();
    const bool read = list_.ReadWrapped(file);
    // Runs even after a failed read, so that the index matches whatever the list now holds.
    RebuildKeyArray();
    return read;
}

void CCurve::RebuildKeyArray() {
    keys_.clear();
    for (CKey& key : list_) {
        if (IsInTimeWindow(key.Time())) keys_.push_back(&key);
    }
}

bool CCurve::CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const {
    auto* curve = dynamic_cast<CCurve*>(&destination);
    if (!curve || !BaseList2D::CopyInto(destination, flags, links)) return false;
    if (flags & kCopyNoLists) return true;

    // Drops the destination's old keys first. Only indexed keys are copied after that, so those
    // outside the time window stay behind, and a failure midway leaves the keys copied so far.
    curve->FlushKeys();
    for (const CKey* key : keys_) {
        auto copy = std::make_unique<CKey>();
        if (!key->CopyAndRelink(*copy, flags, links)) return false;
        curve->Place(std::move(copy), curve->KeyCount());
    }
    return true;
}

CKey* CCurve::Found(int32_t index, int32_t* result) const {
    CKey* key = KeyAt(index);
    if (result) *result = key ? index : -1;
    return key;
}

/// May answer with one before the first key or after the last.
int32_t CCurve::FindIndex(const RationalTime& time, Find mode) const {
    // Binary search that ends with high just below the gap and low just above it. For keys at 0,
    // 10 and 20 and a time of 14, it ends with high = 1 and low = 2. Before the first key high is
    // -1, and after the last low equals KeyCount().
    int32_t low = 0, high = KeyCount() - 1;
    while (low <= high) {
        const int32_t middle = low + (high - low) / 2;
        const int32_t order = RationalTime::Compare(time, keys_[middle]->Time());
        if (order == 0) return middle;
        order < 0 ? high = middle - 1 : low = middle + 1;
    }
    return mode == Find::AtOrBefore ? high : mode == Find::AtOrAfter ? low : -1;
}

CKey* CCurve::FindKey(const RationalTime& time, int32_t* index, Find mode) const {
    return Found(FindIndex(time, mode), index);
}

CKey* CCurve::FindFreeKey(int32_t start, int32_t step, int32_t* index) const {
    while (KeyAt(start) && KeyAt(start)->TestBit(CKey::kMuted)) start += step;
    return Found(start, index);
}

CKey* CCurve::NextFreeKey(int32_t start, int32_t* index) const {
    return FindFreeKey(start, 1, index);
}

CKey* CCurve::PreviousFreeKey(int32_t start, int32_t* index) const {
    return FindFreeKey(start, -1, index);
}

// The index must lie in 0 to KeyCount(). The list owns the key and keys_ only points at it, so
// both have to change together.
void CCurve::Place(std::unique_ptr<CKey> key, int32_t index) {
    CKey& placed = list_.InsertNode(std::move(key), KeyAt(index - 1));
    keys_.insert(keys_.begin() + index, &placed);
}

// Needs a valid index, which the callers check with KeyAt. Ownership passes to the caller.
std::unique_ptr<CKey> CCurve::Take(int32_t index) {
    CKey* key = keys_[index];
    keys_.erase(keys_.begin() + index);
    return std::unique_ptr<CKey>(static_cast<CKey*>(key->Unlink().release()));
}

CKey* CCurve::InsertKey(std::unique_ptr<CKey> key, int32_t* index) {
    if (!key) return Found(-1, index);
    const int32_t place = FindIndex(key->Time(), Find::AtOrAfter);
    if (CKey* existing = KeyAt(place); existing && existing->Time() == key->Time()) {
        // The key passed in is destroyed on return, and the caller gets the existing one.
        existing->Reset();
    } else {
        // This link is what lets CKey::StoreParameter accept changes.
        key->curve_ = this;
        Place(std::move(key), place);
    }
    return Found(place, index);
}

CKey* CCurve::AddKey(const RationalTime& time, int32_t* index) {
    if (!IsInTimeWindow(time)) return Found(-1, index);
    auto key = std::make_unique<CKey>();
    key->SetTime(time);
    return InsertKey(std::move(key), index);
}

bool CCurve::AddKeyObject(std::unique_ptr<CKey> key) {
    if (!key || !IsInTimeWindow(key->Time())) return false;
    const int32_t countBefore = KeyCount();
    InsertKey(std::move(key));
    // The count stays the same when InsertKey reset an existing key instead.
    return KeyCount() > countBefore;
}

bool CCurve::DeleteKey(int32_t index) {
    // The pointer that Take returns is a temporary, so the key is destroyed here. An index of -1
    // is harmless, which MoveKey relies on.
    return KeyAt(index) && Take(index);
}

int32_t CCurve::MoveKey(const RationalTime& time, int32_t index) {
    if (!IsInTimeWindow(time) || !KeyAt(index)) return -1;
    // Taken out first, so that neither search below can find the key itself. With keys at 0, 10
    // and 20, moving index 0 to 15 leaves 10 and 20, finds predecessor 0 and places the key at
    // index 1.
    std::unique_ptr<CKey> key = Take(index);
    DeleteKey(FindIndex(time, Find::Exact));

    const int32_t predecessor = FindIndex(time, Find::AtOrBefore);
    key->SetTime(time);
    Place(std::move(key), predecessor + 1);
    return predecessor;
}

void CCurve::FlushKeys() {
    // The pointers go before the nodes that they point at.
    keys_.clear();
    list_.DeleteAllNodes();
}

}  // namespace c4d
