/*
 * Reads the entries of each tag type and converts packed normals to vectors and back. Where the
 * stored layout has changed, ReadEntries picks one of two by the file's version, and DataTag's
 * ReadChunk then skips to the end of the chunk. A selection has no entries and offers its set the
 * chunks that the base class declines.
 */
#include "c4d/tags/DataTags.h"

#include <algorithm>

#include "c4d/math/Scalars.h"

namespace c4d {

namespace {

constexpr double kNormalScale = 32000;

}  // namespace

bool PointTag::ReadEntries(HyperFile& file, int32_t /*level*/) {
    return file.VersionUpTo11924() ? file.ReadPackedVectorsValue(entries_)
                                   : file.ReadVectorComponents(entries_);
}

bool PolygonTag::ReadEntries(HyperFile& file, int32_t /*level*/) {
    if (file.VersionUpTo11924()) return file.ReadPolygonArrayValue(entries_);
    if (!ReadEntryCount(file, sizeof(C4DPolygon))) return false;
    if (entries_.empty()) return true;
    // The corners are stored as four arrays, one after the other: two polygons give a0 a1, b0 b1,
    // c0 c1, d0 d1. The stride of a whole polygon spreads each array over the entries, and
    // entries_[0] needs the empty check above.
    for (auto corner : {&C4DPolygon::a, &C4DPolygon::b, &C4DPolygon::c, &C4DPolygon::d}) {
        if (!file.ReadArrayValue(&(entries_[0].*corner), Count(), sizeof(C4DPolygon))) return false;
    }
    return true;
}

bool TangentTag::ReadEntries(HyperFile& file, int32_t /*level*/) {
    return ReadEntryCount(file, 2 * kMinVectorValueBytes) &&
           std::ranges::all_of(entries_,
                               [&](Tangent& t) { return file.ReadValues(t.left, t.right); });
}

bool SegmentTag::ReadEntries(HyperFile& file, int32_t /*level*/) {
    return ReadEntryCount(file, kInt32ValueBytes, /*noneBelowZero=*/true) &&
           std::ranges::all_of(entries_, [&](SplineSegment& segment) {
               return file.ReadValues(segment.pointCount, segment.closed);
           });
}

bool NormalTag::ReadEntries(HyperFile& file, int32_t /*level*/) {
    if (!file.VersionUpTo11924()) return ReadFlatEntries<int16_t>(file);
    std::vector<int16_t> components;
    if (!file.ReadInt16ArrayValue(components)) return false;
    // The array counts numbers, not polygons: 30 of them make two entries of 12, and the last 6
    // are dropped.
    SetFlatEntries(components);
    return true;
}

std::array<C4DVector, 4> NormalTag::GetPolygonNormals(int32_t polygon) const {
    std::array<C4DVector, 4> normals;
    // Index 7 is corner 2, component 1, and a stored 16000 gives 0.5.
    for (int i = 0; i < 12; ++i) normals[i / 3][i % 3] = entries_[polygon][i] * (1 / kNormalScale);
    return normals;
}

void NormalTag::SetPolygonNormals(int32_t polygon, const std::array<C4DVector, 4>& normals) {
    for (int i = 0; i < 12; ++i) {
        // The fraction is cut off: 0.7071 gives 22627.2 and is stored as 22627.
        entries_[polygon][i] = TruncateToInt<int16_t>(normals[i / 3][i % 3] * kNormalScale);
    }
}

bool VertexMapTag::ReadEntries(HyperFile& file, int32_t /*level*/) {
    if (!file.VersionUpTo11924()) return ReadFlatEntries<float>(file);
    // The name has to be read in either case to reach the values behind it, but it is used only
    // below 7500.
    const auto name = file.Next<Utf16String>();
    if (file.VersionBelow7500()) SetName(name);
    return file.ReadFloat32ArrayValue(entries_);
}

bool SelectionTag::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    return BaseTag::ReadChunk(file, id, level) || selection_.ReadChunk(file, id, level);
}

bool SelectionTag::CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const {
    auto* tag = dynamic_cast<SelectionTag*>(&destination);
    if (!tag) return false;
    tag->selection_ = selection_;
    return BaseTag::CopyInto(destination, flags, links);
}

}  // namespace c4d
