/*
 * Reads, copies and resizes what belongs to an object's points and polygons. The selections and
 * n-gons are kept here, while the points and polygons themselves are in tags of the owner, so
 * resizing goes through OwnerNode. The polygon class extends the point class: reading, copying and
 * resizing each call the point version before handling the polygon's own part.
 */
#include "c4d/objects/PointObjectData.h"

#include <algorithm>

#include "c4d/objects/PointObject.h"
#include "c4d/tags/DataTags.h"
#include "c4d/tags/UVWTag.h"

namespace c4d {

namespace {

/// Declines a chunk that is not among `chunks`.
bool ReadSelection(HyperFile& file, int32_t chunk, std::span<const int32_t> chunks,
                   std::span<BaseSelect> selections) {
    const auto found = std::ranges::find(chunks, chunk);
    return found != chunks.end() && file.ReadOptionalChunk([&](int32_t id, int32_t level) {
        // The position of the id in the list is the index of the selection: among the point
        // chunks, 110118 is the second and fills selections[1].
        return selections[found - chunks.begin()].ReadChunk(file, id, level);
    });
}

/// Sizes the `Main` tag of an object, and every `Follower`, which has an entry for each of its.
template <class Main, class Follower>
void ResizeTags(BaseObject& object, int32_t mainType, int32_t count) {
    // The main tag is made if it is missing, but followers are only resized where they exist.
    if (!object.FindTag<Main>()) object.MakeTag(mainType);
    object.FindTag<Main>()->Resize(count);
    for (BaseTag& tag : object.Tags()) {
        if (auto* follower = dynamic_cast<Follower*>(&tag)) follower->Resize(count);
    }
}

}  // namespace

bool PointObjectData::Read(HyperFile& file, int32_t id, int32_t /*level*/) {
    return ReadSelection(file, id, kSelectionChunks, selections_);
}

bool PointObjectData::CopyInto(PrivateChunk& destination, CopyFlags, TransArray* /*links*/) const {
    auto* data = dynamic_cast<PointObjectData*>(&destination);
    // The cast also accepts polygon data, of which this copies just the point selections. A
    // destination of another kind is left alone.
    if (data) data->selections_ = selections_;
    return data != nullptr;
}

bool PointObjectData::ResizePoints(int32_t count) {
    auto* object = dynamic_cast<BaseObject*>(OwnerNode());
    // Asking for zero points where there are none succeeds at once, so no empty tag is made and no
    // owner is needed.
    if (count < 0 || (count == 0 && (!object || PointObject::PointCount(*object) == 0))) {
        return true;
    }
    if (object) ResizeTags<PointTag, VertexMapTag>(*object, kPointTagType, count);
    return object != nullptr;
}

bool PolygonObjectData::Read(HyperFile& file, int32_t id, int32_t level) {
    if (id == NgonTable::kChunk) return GetOrCreateNgonTable().Read(file, id, level);
    // The base and this class each have their own chunk list and selections under the same names.
    // The point chunks are tried first, then the ones of this class.
    return PointObjectData::Read(file, id, level) ||
           ReadSelection(file, id, kSelectionChunks, selections_);
}

bool PolygonObjectData::CopyInto(PrivateChunk& destination, CopyFlags flags,
                                 TransArray* links) const {
    auto* data = dynamic_cast<PolygonObjectData*>(&destination);
    if (!data || !PointObjectData::CopyInto(destination, flags, links)) return false;
    data->selections_ = selections_;
    // The n-gons are copied only if the flags allow it and the table has entries.
    if (!(flags & kCopyNoNgons) && ngons_ && ngons_->Count() > 0) data->ngons_ = ngons_;
    return true;
}

bool PolygonObjectData::ResizeObject(int32_t pointCount, int32_t polygonCount, int32_t ngonCount) {
    if (pointCount < 0 && polygonCount < 0 && ngonCount < 0) return true;
    // Points come first, and if they fail the polygons and n-gons are not touched. A call with (8,
    // 6, -1) sizes the point tags to 8 and the polygon tags to 6, then drops the n-gon table.
    if (!ResizePoints(pointCount)) return false;

    if (polygonCount >= 0) {
        auto* object = dynamic_cast<BaseObject*>(OwnerNode());
        if (polygonCount == 0 && (!object || PolygonObject::PolygonCount(*object) == 0)) {
            return true;
        }
        if (!object) return false;
        ResizeTags<PolygonTag, UVWTag>(*object, kPolygonTagType, polygonCount);
    }

    if (ngonCount < 1) {
        FreeNgonTable();
    } else if (!ngons_) {
        GetOrCreateNgonTable().Resize(ngonCount);
    }
    return true;
}

}  // namespace c4d
