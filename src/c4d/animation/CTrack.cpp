/*
 * Ties a parameter of a node to the curves that animate it, and answers what the value is at a
 * given time. GetValue first sends the time through an optional time track, whose own curve says
 * how far between the first and last key to look, and then maps times outside the keys by the
 * behaviour chosen for that side. Only then does it evaluate the main curve. An empty result means
 * that the track gives no value at that time. The rest reads, copies and edits tracks, with up to
 * three fixed and several optional further curves whose number depends on the chunk's level.
 */
#include "c4d/animation/CTrack.h"

#include <algorithm>
#include <cmath>

#include "c4d/file/HyperFile.h"
#include "c4d/math/Scalars.h"
#include "c4d/scene/BaseDocument.h"
#include "c4d/values/ParameterAccess.h"

namespace c4d {

namespace {

constexpr int32_t kTrackHeaderChunk = 110414;
constexpr int32_t kCurvesChunk = 110418;

// Alloc makes a plugin track for these ids and keeps the id as its plugin type.
constexpr int32_t kPluginParameters[] = {100004812, 100004822, 1029124};
/// Up to this id, the data type of a parameter decides what its keys carry.
constexpr int32_t kLastTypedParameter = 10;
constexpr auto kFloatType = static_cast<int32_t>(ValueType::Float);

// In the flag word of a track.
constexpr int32_t kDisabledFlag = 0x20000;
constexpr int32_t kSoloFlag = 0x40000;
constexpr int32_t kLockedFlag = 0x80000;
/// A bit of the document: only tracks with kSoloFlag count.
constexpr int32_t kSoloOnlyBit = 31;

/// Keeps a time at the very end of a cycle from falling back into it by rounding.
constexpr double kCycleTolerance = 1e-5;
constexpr double kTimeTrackResolution = 10000;

void SetFlag(BaseList2D& node, int32_t flag, bool on) {
    on ? node.SetFlagBits(flag) : node.ClearFlagBits(flag);
}

}  // namespace

std::unique_ptr<BaseList2D> RootCTrack::AllocateMember(HyperFile& /*file*/, int32_t id) {
    return id == kTrackType || id == kPluginTrackType ? Member(std::make_unique<CTrack>(id))
                                                      : nullptr;
}

CTrack* BaseList2D::FirstTrack() const {
    return tracks_.FirstNode();
}

std::unique_ptr<CTrack> CTrack::Alloc(const BaseList2D* node, const DescriptionId& parameter,
                                      Utf16String name) {
    if (!node) return nullptr;
    const int32_t id = parameter.LevelAt(0).id;
    const bool isPlugin = std::ranges::count(kPluginParameters, id) != 0;
    auto track = std::make_unique<CTrack>(isPlugin ? kPluginTrackType : kTrackType);
    if (isPlugin) track->pluginType_ = id;
    track->InitForParameter(parameter);
    // Set last, so the caller's name replaces the one that InitForParameter gives a time track.
    track->SetName(std::move(name));
    return track;
}

// Decides what the keys carry. Ids above 10 stay kFloatValues whatever their type, while lower
// ones become kDataValues unless the type at level -1 is Float. A time parameter without a data
// type is rewritten to have the Float type.
void CTrack::InitForParameter(const DescriptionId& parameter) {
    const DescriptionLevel first = parameter.LevelAt(0);
    parameter_ = parameter;
    category_ = kFloatValues;
    if (IsPlugin()) {
        category_ = kPluginValues;
    } else if (first.id == kTimeParameter && first.dataType == 0) {
        parameter_ = DescriptionId::FromLevel(kTimeParameter, kFloatType);
        SetName(u"Time Track");
    } else if (first.id <= kLastTypedParameter && parameter.LevelAt(-1).dataType != kFloatType) {
        category_ = kDataValues;
    }
}

// Creates the curve on first use and links it to this track.
CCurve& CTrack::FurtherCurve(size_t slot) {
    if (!further_[slot]) further_[slot] = std::make_unique<CCurve>(this);
    return *further_[slot];
}

CCurve* CTrack::CurveAt(int32_t index, bool create) {
    // The last two are stored in the other order.
    constexpr std::array<size_t, kFurtherCurves> kSlots{0, 1, 2, 3, 4, 5, 6, 8, 7};
    // Indexes 0 and 1, and those out of range, all give the main curve. Index 9 gives slot 8 and
    // index 10 slot 7. Without `create` the result is null for a slot that has no curve.
    if (index < 2 || index >= 2 + kFurtherCurves) return &curve_;
    const size_t slot = kSlots[index - 2];
    return create ? &FurtherCurve(slot) : further_[slot].get();
}

BaseDocument* CTrack::OwnerDocument() const {
    return Document() ? Document() : ParentNode() ? ParentNode()->Document() : nullptr;
}

CTrack* CTrack::TimeTrack() const {
    auto* track = dynamic_cast<CTrack*>(timeTrack_.Target());
    // A link to anything but a time track counts as no link.
    return track && track->IsTimeTrack() ? track : nullptr;
}

void CTrack::SetTimeTrack(CTrack* track) {
    // A time track does not take one itself; the call is then ignored.
    if (!IsTimeTrack()) timeTrack_.SetTarget(track);
}

void CTrack::ResetBehaviours() {
    preBehaviour_ = postBehaviour_ = kConstant;
    timeTrack_.Detach();
}

bool CTrack::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    switch (id) {
        case kNodeDataChunk: {
            DataHeader header = ReadDataHeader(file);
            pluginType_ = header.id;
            SetName(std::move(header.name));
            break;
        }
        case kTrackHeaderChunk: ReadTrackHeader(file, level); break;
        case kCurvesChunk:
            // A failed curve ends the reading at once, without skipping to the end of the chunk.
            if (!ReadCurves(file, level)) return false;
            break;
        default: return BaseList2D::ReadChunk(file, id, level);
    }
    file.SkipToChunkEnd();
    return true;
}

void CTrack::ReadTrackHeader(HyperFile& file, int32_t level) {
    file.ReadValues(preBehaviour_, postBehaviour_, timeTrack_);
    parameter_.Read(file);
    // Each level adds fields at the end. An older chunk leaves the category and the header values
    // as they were.
    if (level > 0) file.ReadValue(category_);
    if (level > 1) {
        for (int32_t& value : headerValues_) file.ReadValue(value);
    }
}

bool CTrack::ReadCurves(HyperFile& file, int32_t level) {
    constexpr int kDiscardedAtLevel2 = 8;
    if (level < 0) return true;
    if (!curve_.ReadObject(file, /*readHeader=*/true)) return false;

    // Level 0 stores two further curves and later levels three. Above level 2, each remaining slot
    // has a bool before it that says whether a curve follows.
    const size_t alwaysStored = level > 0 ? 3 : 2;
    for (size_t slot = 0; slot < (level > 2 ? further_.size() : alwaysStored); ++slot) {
        const bool isStored = slot < alwaysStored || file.Next<bool>();
        if (isStored && !ReadFurtherCurve(file, slot)) return false;
    }
    // Level 2 alone has eight more curves, which are read and dropped: 1 + 3 + 8 = 12 in all. A
    // failure in one of them still fails the track.
    for (int i = 0; level == 2 && i < kDiscardedAtLevel2; ++i) {
        if (!CCurve().ReadObject(file, /*readHeader=*/true)) return false;
    }
    return true;
}

bool CTrack::ReadFurtherCurve(HyperFile& file, size_t slot) {
    CCurve& curve = FurtherCurve(slot);
    if (!curve.ReadObject(file, /*readHeader=*/true)) return false;
    // A curve without indexed keys is dropped, so its slot reads as null.
    if (curve.KeyCount() == 0) further_[slot].reset();
    return true;
}

bool CTrack::CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const {
    auto* track = dynamic_cast<CTrack*>(&destination);
    if (!track || !BaseList2D::CopyInto(destination, flags, links)) return false;
    track->parameter_ = parameter_;
    track->category_ = category_;
    track->preBehaviour_ = preBehaviour_;
    track->postBehaviour_ = postBehaviour_;
    track->headerValues_ = headerValues_;
    track->pluginType_ = pluginType_;
    timeTrack_.CopyTo(track->timeTrack_, links);
    if (flags & kCopyNoLists) return true;

    if (!curve_.CopyAndRelink(track->curve_, flags, links)) return false;
    for (size_t slot = 0; slot < further_.size(); ++slot) {
        // Empties what the destination had, or it would keep old keys in slots that the source
        // does not use.
        if (track->further_[slot]) track->further_[slot]->FlushKeys();
        const CCurve* curve = further_[slot].get();
        if (curve && !curve->CopyAndRelink(track->FurtherCurve(slot), flags, links)) return false;
    }
    return true;
}

std::unique_ptr<BaseList2D> CTrack::Clone(CopyFlags flags, TransArray* links) const {
    // The stored type is passed on, so that a plugin track is cloned as one.
    return CopiedInto(std::make_unique<CTrack>(StoredType()), flags, links);
}

bool CTrack::FetchParameter(const DescriptionId& path, TaggedValue& value) const {
    switch (path.LevelAt(0).id) {
        // The flag means disabled, so it is inverted here and in StoreParameter.
        case kEnabled: value = ToValue(!TestFlags(kDisabledFlag)); break;
        case kSolo: value = ToValue(TestFlags(kSoloFlag)); break;
        case kTimeTrackLink: value = TaggedValue::FromLink(timeTrack_); break;
        case kPreBehaviour: value = ToValue(preBehaviour_); break;
        case kPostBehaviour: value = ToValue(postBehaviour_); break;
        default: return BaseList2D::FetchParameter(path, value);
    }
    return true;
}

bool CTrack::StoreParameter(const DescriptionId& path, const TaggedValue& value) {
    switch (path.LevelAt(0).id) {
        case kEnabled: SetFlag(*this, kDisabledFlag, value.GetInt32() == 0); break;
        case kSolo:
            SetFlag(*this, kSoloFlag, value.GetInt32() != 0);
            if (!OwnerDocument()) return false;
            OwnerDocument()->ChangeBit(kSoloOnlyBit, BitChange::Clear);
            break;
        // A value that holds no link clears the time track.
        case kTimeTrackLink: timeTrack_ = value.GetLink() ? *value.GetLink() : GeAliasLink(); break;
        case kPreBehaviour: preBehaviour_ = value.GetInt32(); break;
        case kPostBehaviour: postBehaviour_ = value.GetInt32(); break;
        case kLocked: SetFlag(*this, kLockedFlag, value.GetInt32() != 0); break;
        default: return BaseList2D::StoreParameter(path, value);
    }
    return true;
}

std::optional<CTrack::MappedTime> CTrack::MapOutsideTime(double seconds, double start,
                                                         double end) const {
    const bool after = seconds > end;
    // Written with a negated comparison, so that NaN also passes through unchanged.
    if (!after && !(seconds < start)) return MappedTime{seconds};
    const double edge = after ? end : start;

    const int32_t behaviour = after ? postBehaviour_ : preBehaviour_;
    if (behaviour == kOff) return std::nullopt;
    if (behaviour < kOff || behaviour > kOscillate) return MappedTime{seconds};
    // Both behaviours hold the edge. Equal ends do too, which keeps the division below from
    // dividing by zero.
    if (behaviour == kConstant || behaviour == kContinue || start == end) return MappedTime{edge};

    const double length = end - start;
    // The order of keys in a file is not checked, so the last can lie before the first.
    if (length <= 0) return std::nullopt;
    // Counts the cycle that the time falls in, starting from 1 beyond the edge. With keys from 0
    // to 10, time 25 gives floor(1.5) + 1 = 2, which has no value if the limit is 1.
    const double repetitions = std::floor(std::abs(seconds - edge) / length + kCycleTolerance) + 1;
    if (repetitions > GetDataContainer().GetInt32(after ? kRepetitionsAfter : kRepetitionsBefore)) {
        return std::nullopt;
    }

    // Cycles before the start are negative. The limit above is an int32_t, so the count fits.
    const int32_t cycle = TruncateToInt(after ? repetitions : -repetitions);
    // The tolerance can pick the next cycle a little early, which would make this slightly
    // negative.
    const double within = std::max(seconds - start - cycle * length, 0.0);
    // Compares with zero because -1 % 2 is -1. With keys from 0 to 10, time 13 is 3 into cycle 1
    // and maps to 7 when oscillating; time -3 is 7 into cycle -1 and maps to 3.
    const bool backwards = behaviour == kOscillate && cycle % 2 != 0;
    return MappedTime{backwards ? end - within : start + within, cycle};
}

std::optional<CTrack::MappedTime> CTrack::MapTime(double seconds) const {
    // One key or none leaves no cycle to repeat, so the time is kept.
    if (curve_.KeyCount() < 2) return MappedTime{seconds};
    if (!OwnerDocument()) return std::nullopt;
    return MapOutsideTime(seconds, curve_.StartTime().Seconds(), curve_.EndTime().Seconds());
}

double CTrack::MapThroughTimeTrack(double start, double end, double seconds,
                                   const BaseDocument* document) const {
    const CTrack* clock = TimeTrack();
    // Without a usable time track the time passes unchanged. That includes a disabled one, and one
    // without the solo flag while the document counts only solo tracks.
    if (!clock || clock->TestFlags(kDisabledFlag)) return seconds;
    if (document && document->TestBit(kSoloOnlyBit) && !clock->TestFlags(kSoloFlag)) return seconds;

    const CCurve& progress = clock->curve_;
    // Where this track has no value, the unmapped time is used instead.
    double time = MapTime(seconds).value_or(MappedTime{seconds}).seconds;
    if (GetDataContainer().GetBool(kRelativeTime)) {
        const bool hasSpan = progress.KeyCount() > 1 && start != end;
        const double part = hasSpan ? std::clamp((seconds - start) / (end - start), 0.0, 1.0) : 0;
        // Stretches the time track over the keys of this one. With keys from 0 to 10 here and 0 to
        // 20 there, second 4 is part 0.4 and reads the time track at second 8.
        time = std::lerp(progress.StartTime().Seconds(), progress.EndTime().Seconds(), part);
    }

    const auto at = RationalTime::FromFraction(time * kTimeTrackResolution, kTimeTrackResolution);
    // The time track's value is a fraction of the span: 0.25 between 0 and 10 gives 2.5. Clamping
    // keeps the result between the first and last key.
    return std::lerp(start, end, std::clamp(progress.GetValue(at), 0.0, 1.0));
}

std::optional<double> CTrack::GetValue(const BaseDocument* document,
                                       const RationalTime& time) const {
    const double start = curve_.StartTime().Seconds(), end = curve_.EndTime().Seconds();
    const auto mapped =
        MapOutsideTime(MapThroughTimeTrack(start, end, time.Seconds(), document), start, end);
    return mapped ? std::optional(curve_.GetValueAt(mapped->seconds)) : std::nullopt;
}

}  // namespace c4d
