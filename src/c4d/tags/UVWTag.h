#pragma once

#include <array>

#include "c4d/tags/DataTag.h"

namespace c4d {

/// The texture coordinates of one corner in 8 bytes. With the lowest bit of `w1` clear the words
/// are u and v as floats, and w is 0. With it set, each of the three is a 21-bit float.
struct PackedUVW {
    uint32_t w0 = 0;
    uint32_t w1 = 0;
};

PackedUVW PackUVW(const C4DVector& uvw);
C4DVector UnpackUVW(const PackedUVW& packed);

/// A coordinate of the oldest files: 13 bits, one of four scales, and a sign.
double UnpackUvComponent(uint16_t stored);

class UVWTag final : public DataTag<std::array<PackedUVW, 4>> {
public:
    UVWTag() : DataTag(kUVWTagType) {}
    int32_t Info() const override { return kVisible | kMultiple; }

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    bool FetchParameter(const DescriptionId& path, TaggedValue& value) const override;
    bool StoreParameter(const DescriptionId& path, const TaggedValue& value) override;

    /// The corners a, b, c and d of a polygon, which must be below Count.
    std::array<C4DVector, 4> PolygonUVW(int32_t polygon) const;
    void SetPolygonUVW(int32_t polygon, const std::array<C4DVector, 4>& corners);

private:
    bool ReadEntries(HyperFile& file, int32_t level) override;
    bool ReadUnpackedEntries(HyperFile& file, int32_t level);
    bool ReadPackedEntries(HyperFile& file, int32_t level);

    bool locked_ = false;
};

}  // namespace c4d
