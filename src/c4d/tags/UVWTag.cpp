#include "c4d/tags/UVWTag.h"

#include <bit>

namespace c4d {

namespace {

constexpr int32_t kLockedParameter = 1000;
constexpr double kCoordinateLimit = 100000;
constexpr uint32_t kReducedForm = 1;
constexpr int32_t kExponentOffset = 112;

/// A float cut down to 16 bits of sign and mantissa, and a 5-bit exponent.
struct ReducedFloat {
    uint32_t signAndMantissa;
    uint32_t exponent;

    static ReducedFloat From(float value) {
        const auto bits = std::bit_cast<uint32_t>(value);
        const int32_t exponent = static_cast<int32_t>(bits >> 23 & 0xFF) - kExponentOffset;
        return {(bits >> 16 & 0x8000) | (bits >> 8 & 0x7FFF),
                static_cast<uint32_t>(std::clamp(exponent, 0, 31))};
    }

    float Value() const {
        return std::bit_cast<float>((signAndMantissa & 0x8000) << 16 |
                                    ((exponent & 31) + kExponentOffset) << 23 |
                                    (signAndMantissa & 0x7FFF) << 8);
    }
};

/// The words may have come as integers, so they get the treatment of any float from a file here.
double FiniteFloat(uint32_t bits) {
    const auto value = std::bit_cast<float>(bits);
    return std::isfinite(value) ? value : 0;
}

}  // namespace

PackedUVW PackUVW(const C4DVector& uvw) {
    const FloatVector clamped =
        ToFloatVector(ClampComponents(uvw, -kCoordinateLimit, kCoordinateLimit));
    if (uvw.z == 0)
        return {std::bit_cast<uint32_t>(clamped.x),
                std::bit_cast<uint32_t>(clamped.y) & ~kReducedForm};

    const auto u = ReducedFloat::From(clamped.x);
    const auto v = ReducedFloat::From(clamped.y);
    const auto w = ReducedFloat::From(clamped.z);
    return {u.signAndMantissa << 16 | v.signAndMantissa, w.signAndMantissa << 16 |
                                                             u.exponent << 11 | v.exponent << 6 |
                                                             w.exponent << 1 | kReducedForm};
}

C4DVector UnpackUVW(const PackedUVW& packed) {
    const auto [w0, w1] = packed;
    if (!(w1 & kReducedForm)) return {FiniteFloat(w0), FiniteFloat(w1), 0};
    return {ReducedFloat{w0 >> 16, w1 >> 11}.Value(), ReducedFloat{w0, w1 >> 6}.Value(),
            ReducedFloat{w1 >> 16, w1 >> 1}.Value()};
}

double UnpackUvComponent(uint16_t stored) {
    constexpr double kScales[] = {0.0002, 0.002, 0.02, 0.2};
    const int magnitude = stored & 0x1FFF;
    return (stored & 0x8000 ? -magnitude : magnitude) * kScales[stored >> 13 & 3];
}

bool UVWTag::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    // Alone among the data tags, newer files hold the array at negative levels too.
    const bool atAnyLevel = id == kUVWTagType && !file.VersionBelow11600();
    if (!DataTag::ReadChunk(file, id, atAnyLevel ? std::max(level, 0) : level)) return false;
    if (id == kNodeHeaderChunk) SetNameIfEmpty(u"UVW");
    return true;
}

bool UVWTag::ReadEntries(HyperFile& file, int32_t level) {
    const bool read = file.VersionBelow11600() ? ReadUnpackedEntries(file, level)
                                               : ReadPackedEntries(file, level);
    return read && (level < 2 || file.ReadValue(locked_));
}

bool UVWTag::ReadUnpackedEntries(HyperFile& file, int32_t level) {
    std::vector<int16_t> coarse;
    if (!file.ReadInt16ArrayValue(coarse)) return false;

    std::vector<C4DVector> corners;
    if (level >= 1) {
        if (!file.ReadPackedVectorsValue(corners)) return false;
    } else {
        corners.resize(coarse.size() / 3);
        for (size_t i = 0; i < corners.size() * 3; ++i)
            corners[i / 3][i % 3] = UnpackUvComponent(coarse[i]);
    }
    entries_.resize(corners.size() / 4);
    for (size_t i = 0; i < entries_.size() * 4; ++i) entries_[i / 4][i % 4] = PackUVW(corners[i]);
    return true;
}

bool UVWTag::ReadPackedEntries(HyperFile& file, int32_t level) {
    if (level != 2) return ReadFlatEntries<uint32_t>(file);
    std::vector<float> words;
    if (!file.ReadFloat32ArrayValue(words)) return false;
    SetFlatEntries(words);
    return true;
}

bool UVWTag::CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const {
    auto* tag = dynamic_cast<UVWTag*>(&destination);
    if (!tag) return false;
    tag->locked_ = locked_;
    return DataTag::CopyInto(destination, flags, links);
}

bool UVWTag::FetchParameter(const DescriptionId& path, TaggedValue& value) const {
    if (path.LevelAt(0).id != kLockedParameter) return BaseTag::FetchParameter(path, value);
    value = TaggedValue::FromBool(locked_);
    return true;
}

bool UVWTag::StoreParameter(const DescriptionId& path, const TaggedValue& value) {
    if (path.LevelAt(0).id != kLockedParameter) return BaseTag::StoreParameter(path, value);
    locked_ = value.GetBool();
    return true;
}

std::array<C4DVector, 4> UVWTag::PolygonUVW(int32_t polygon) const {
    std::array<C4DVector, 4> corners;
    std::ranges::transform(entries_[polygon], corners.begin(), UnpackUVW);
    return corners;
}

void UVWTag::SetPolygonUVW(int32_t polygon, const std::array<C4DVector, 4>& corners) {
    std::ranges::transform(corners, entries_[polygon].begin(), PackUVW);
}

}  // namespace c4d
