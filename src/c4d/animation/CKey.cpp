/*
 * Stores one key of a curve: reading it, copying it, and getting or setting its parameters by id.
 * StoreParameter sends each id to a helper that keeps the handles and their bits consistent, while
 * plain switches go through a table from id to bit. What the value means depends on the category
 * of the track, which is reached through the curve. A change of time is handed to the curve, since
 * its index is ordered by time.
 */
#include "c4d/animation/CKey.h"

#include <algorithm>

#include "c4d/animation/CTrack.h"
#include "c4d/base/KitAssert.h"
#include "c4d/file/HyperFile.h"
#include "c4d/values/ParameterAccess.h"

namespace c4d {

namespace {

constexpr int32_t kKeyChunk = 110416;
constexpr int32_t kKeyBitCount = 64;

// The oldest keys say with these that some of their handles are zero.
constexpr int32_t kLegacyZeroValues = 48;
constexpr int32_t kLegacyZeroHandles = 49;

struct BitParameter {
    int32_t id;
    int32_t bit;
};

// StoreParameter handles the broken and automatic tangent ids before it looks here, because those
// also change the handles. For these two the table serves reading only.
constexpr BitParameter kBitParameters[] = {{925, 38},
                                           {926, 39},
                                           {902, CKey::kMuted},
                                           {923, CKey::kClampOvershoot},
                                           {CKey::kBrokenTangentsId, CKey::kBrokenTangents},
                                           {927, CKey::kKeepsShape},
                                           {917, 44},
                                           {918, 45},
                                           {CKey::kAutoTangentsId, CKey::kAutoTangents},
                                           {1234, 54}};

const BitParameter* FindBitParameter(int32_t id) {
    const auto* row = std::ranges::find(kBitParameters, id, &BitParameter::id);
    return row != std::end(kBitParameters) ? row : nullptr;
}

bool IsDataEntry(int32_t id) {
    return id >= CKey::kFirstDataId && id <= CKey::kLastDataId;
}

template <class T>
T Mirrored(const T& offset) {
    // Subtracts from a default value, so that one template serves both numbers and times.
    return T{} - offset;
}

}  // namespace

std::unique_ptr<BaseList2D> RootCKey::AllocateMember(HyperFile& /*file*/, int32_t id) {
    return id == kKeyType ? Member(std::make_unique<CKey>()) : nullptr;
}

CTrack* CKey::Track() const {
    return curve_ ? curve_->Track() : nullptr;
}

// The time stays because the key's place in its curve depends on it. CCurve::InsertKey relies on
// this when it resets a key where it stands.
void CKey::Reset() {
    value_ = 0;
    tangents_ = {};
    interpolation_ = kSpline;
    data_ = {};
    for (int32_t bit = 0; bit < kKeyBitCount; ++bit) SetBit(bit, false);
}

bool CKey::Equals(const CKey& other) const {
    // Two empty values count as equal without being compared. The bits, such as kMuted, take no
    // part in the result.
    const bool sameData = (data_.IsEmpty() && other.data_.IsEmpty()) || data_ == other.data_;
    return time_ == other.time_ && value_ == other.value_ && tangents_ == other.tangents_ &&
           interpolation_ == other.interpolation_ && sameData;
}

bool CKey::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    if (id != kKeyChunk) return BaseList2D::ReadChunk(file, id, level);
    // The order of the arguments is the order in the file: both handle times come before the
    // value, and both handle values after it. The data is read only when all of these were.
    if (level >= 0 && file.ReadValues(time_, tangents_.timeLeft, tangents_.timeRight, value_,
                                      tangents_.valueLeft, tangents_.valueRight, interpolation_)) {
        data_.Read(file);
    }
    file.SkipToChunkEnd();
    // Has to follow the reading above, since it overwrites handles that were just read.
    if (level == 0) ApplyLegacyBits();
    return true;
}

// Bit 48 zeroes the two handle values and keeps their times, while bit 49 zeroes all four. Both
// bits are cleared, so the change is applied once.
void CKey::ApplyLegacyBits() {
    if (ChangeBit(kLegacyZeroValues, BitChange::Clear)) {
        tangents_.valueLeft = tangents_.valueRight = 0;
    }
    if (ChangeBit(kLegacyZeroHandles, BitChange::Clear)) tangents_ = {};
}

bool CKey::CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const {
    auto* key = dynamic_cast<CKey*>(&destination);
    if (!key || !BaseList2D::CopyInto(destination, flags, links)) return false;
    key->time_ = time_;
    key->value_ = value_;
    key->tangents_ = tangents_;
    key->interpolation_ = interpolation_;
    key->data_ = data_.CopyWithLinks(links);
    return true;
}

std::unique_ptr<BaseList2D> CKey::Clone(CopyFlags flags, TransArray* links) const {
    return CopiedInto(std::make_unique<CKey>(), flags, links);
}

bool CKey::FetchParameter(const DescriptionId& path, TaggedValue& value) const {
    switch (const int32_t id = path.LevelAt(0).id) {
        case kTimeId: value = ToValue(time_); break;
        case kValueId: FetchValue(value); break;
        case kTimeLeftId: value = ToValue(tangents_.timeLeft); break;
        case kTimeRightId: value = ToValue(tangents_.timeRight); break;
        case kValueLeftId: value = ToValue(tangents_.valueLeft); break;
        case kValueRightId: value = ToValue(tangents_.valueRight); break;
        case kInterpolationId: value = ToValue(interpolation_); break;
        default:
            if (const BitParameter* row = FindBitParameter(id)) {
                value = ToValue(TestBit(row->bit));
            } else if (!IsDataEntry(id)) {
                return BaseList2D::FetchParameter(path, value);
            } else if (const IdValueContainer* entries = data_.GetContainer()) {
                // Without a container the caller's value is left as it was, and the result is
                // still true.
                value = entries->FindValue(id);
            }
    }
    return true;
}

bool CKey::StoreParameter(const DescriptionId& path, const TaggedValue& value) {
    if (!curve_) return false;
    // The names bind by position, so they must follow the order of the members in Handles: values
    // first, then times. They are references, and writing to them changes tangents_.
    auto& [valueLeft, valueRight, timeLeft, timeRight] = tangents_;
    switch (const int32_t id = path.LevelAt(0).id) {
        // True is returned even when StoreTime declines to move the key.
        case kTimeId: StoreTime(value.GetTime()); break;
        case kValueId: StoreValue(value); break;
        case kTimeLeftId: StoreHandle(timeLeft, timeRight, value.GetTime()); break;
        case kTimeRightId: StoreHandle(timeRight, timeLeft, value.GetTime()); break;
        case kValueLeftId: StoreHandle(valueLeft, valueRight, value.GetFloat()); break;
        case kValueRightId: StoreHandle(valueRight, valueLeft, value.GetFloat()); break;
        case kBrokenTangentsId: StoreBrokenTangents(value.GetInt32() != 0); break;
        case kAutoTangentsId: StoreAutoTangents(value.GetInt32() != 0); break;
        case kInterpolationId: interpolation_ = value.GetInt32(); break;
        default:
            if (const BitParameter* row = FindBitParameter(id)) {
                SetBit(row->bit, value.GetInt32() != 0);
            } else if (IsDataEntry(id)) {
                // Data of any other kind is replaced by an empty container, so that the entry has
                // somewhere to go.
                if (!data_.GetContainer()) data_ = TaggedValue::FromContainer({});
                data_.GetContainer()->SetValue(id, value);
            } else {
                return BaseList2D::StoreParameter(path, value);
            }
    }
    return true;
}

void CKey::FetchValue(TaggedValue& value) const {
    // A key without a track matches none of the cases, so the value stays untouched.
    switch (Track() ? Track()->Category() : CTrack::kNoCategory) {
        case CTrack::kFloatValues: value = ToValue(value_); break;
        case CTrack::kDataValues: value = data_; break;
        case CTrack::kPluginValues: KitAssert(); break;
    }
}

void CKey::StoreValue(const TaggedValue& value) {
    switch (Track() ? Track()->Category() : CTrack::kNoCategory) {
        case CTrack::kFloatValues: value_ = value.GetFloat(); break;
        case CTrack::kDataValues: data_ = value; break;
        case CTrack::kPluginValues: KitAssert(); break;
    }
}

// Needs a curve, which StoreParameter has checked. The search goes by time, so it can meet another
// key at the same time; that asserts and gives -1.
int32_t CKey::IndexInCurve() const {
    int32_t index = -1;
    const CKey* found = curve_->FindKey(time_, &index);
    if (found && found != this) KitAssert();
    return found == this ? index : -1;
}

void CKey::StoreTime(const RationalTime& time) {
    // MoveKey would delete a key that already has this time, so an occupied time is refused here.
    // When the key has no index, MoveKey gets -1 and changes nothing.
    if (time != time_ && !curve_->FindKey(time)) curve_->MoveKey(time, IndexInCurve());
}

template <class T>
void CKey::StoreHandle(T& handle, T& opposite, const T& value) {
    handle = value;
    // Storing a right value of 2 sets the left one to -2, unless the tangents are broken.
    if (!TestBit(kBrokenTangents)) opposite = Mirrored(value);
    SetBit(kKeepsShape, false);
}

void CKey::StoreBrokenTangents(bool on) {
    SetBit(kBrokenTangents, on);
    if (on) return;
    // When the handles are joined again the right one wins, and what the left one held is lost.
    tangents_.valueLeft = Mirrored(tangents_.valueRight);
    tangents_.timeLeft = Mirrored(tangents_.timeRight);
}

void CKey::StoreAutoTangents(bool on) {
    if (on) {
        // Automatic handles are not broken ones, so that bit goes. The stored handles stay as they
        // are.
        SetBit(kBrokenTangents, false);
        SetBit(kKeepsShape, false);
    } else if (const int32_t index = IndexInCurve(); index >= 0) {
        // Switching off freezes the computed handles into the key, to be edited from there. A key
        // without an index keeps its stored handles.
        tangents_ = curve_->ComputeAutoTangents(index);
        SetBit(kKeepsShape, false);
    }
    SetBit(kAutoTangents, on);
}

}  // namespace c4d
