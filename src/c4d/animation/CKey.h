#pragma once

#include "c4d/scene/BaseList2D.h"

namespace c4d {

class CCurve;
class CTrack;

/// The two handles of a key, as offsets from it. The left time is normally negative.
template <class Time>
struct Handles {
    double valueLeft = 0;
    double valueRight = 0;
    Time timeLeft{};
    Time timeRight{};
    bool operator==(const Handles&) const = default;
};

/// A value at a point in time, and the shape of its curve on either side.
class CKey final : public BaseList2D {
public:
    /// Of the segment that starts at the key. A file can store any other number.
    enum InterpolationMode : int32_t { kSpline = 1, kLinear = 2, kStep = 3 };

    /// For TestBit and SetBit.
    enum Bit : int32_t {
        kMuted = 40,  ///< not a neighbour for automatic tangents
        kClampOvershoot = 41,
        kBrokenTangents = 42,  ///< the handles do not mirror each other
        kKeepsShape = 43,
        kAutoTangents = 46,
    };

    enum Id : int32_t {
        kTimeId = 901,
        kValueId = 910,
        kTimeLeftId = 911,
        kTimeRightId = 912,
        kValueLeftId = 913,
        kValueRightId = 914,
        kBrokenTangentsId = 915,
        kAutoTangentsId = 919,
        kInterpolationId = 924,
        kFirstDataId = 10001,  ///< these three are entries of a container in the data
        kLastDataId = 10003,
    };

    CKey() : BaseList2D(kKeyType) {}

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    std::unique_ptr<BaseList2D> Clone(CopyFlags flags, TransArray* links) const override;
    bool FetchParameter(const DescriptionId& path, TaggedValue& value) const override;
    /// Refuses everything for a key without a Curve.
    bool StoreParameter(const DescriptionId& path, const TaggedValue& value) override;

    /// Everything but the time.
    void Reset();
    bool Equals(const CKey& other) const;
    void SetBit(int32_t bit, bool on) { ChangeBit(bit, on ? BitChange::Set : BitChange::Clear); }

    const RationalTime& Time() const { return time_; }
    /// For a key in a curve, use CCurve::MoveKey.
    void SetTime(const RationalTime& time) { time_ = time; }
    double Value() const { return value_; }
    void SetValue(double value) { value_ = value; }
    /// As stored. CCurve::KeyTangents gives the ones that count.
    const Handles<RationalTime>& Tangents() const { return tangents_; }
    void SetTangents(const Handles<RationalTime>& tangents) { tangents_ = tangents; }
    int32_t Interpolation() const { return interpolation_; }
    void SetInterpolation(int32_t mode) { interpolation_ = mode; }
    /// The value on a track that does not animate a number.
    const TaggedValue& Data() const { return data_; }
    void SetData(TaggedValue data) { data_ = std::move(data); }

    /// The curve that inserted the key; null for a key that was read or copied.
    CCurve* Curve() const { return curve_; }
    CTrack* Track() const;

private:
    friend class CCurve;

    void ApplyLegacyBits();
    void FetchValue(TaggedValue& value) const;
    void StoreValue(const TaggedValue& value);
    void StoreTime(const RationalTime& time);
    void StoreAutoTangents(bool on);
    void StoreBrokenTangents(bool on);
    template <class T>
    void StoreHandle(T& handle, T& opposite, const T& value);
    /// -1 when the curve does not have the key at its time.
    int32_t IndexInCurve() const;

    CCurve* curve_ = nullptr;
    RationalTime time_;
    double value_ = 0;
    Handles<RationalTime> tangents_;
    int32_t interpolation_ = kSpline;
    TaggedValue data_;
};

class RootCKey final : public NodeList<CKey> {
    std::unique_ptr<BaseList2D> AllocateMember(HyperFile& file, int32_t id) override;
};

}  // namespace c4d
