#pragma once

#include <array>
#include <optional>

#include "c4d/scene/NodeData.h"
#include "c4d/sets/BaseSelect.h"
#include "c4d/sets/NgonTable.h"

namespace c4d {

/// The data of an object with points: which of them the author had selected and hidden.
class PointObjectData : public NodeData {
public:
    int32_t KindId() const override { return kPointObjectKind; }
    bool Read(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;

    /// Sizes the owner's point tag, which it makes when needed, and its vertex maps. A negative
    /// count changes nothing. False when the owner is no object.
    bool ResizePoints(int32_t count);

private:
    static constexpr std::array kSelectionChunks{110117, 110118};

    std::array<BaseSelect, kSelectionChunks.size()> selections_;
};

/// Adds the sets of polygons and edges, and the n-gons.
class PolygonObjectData : public PointObjectData {
public:
    static constexpr CopyFlags kCopyNoNgons = 0x800;

    int32_t KindId() const override { return kPolygonObjectKind; }
    bool Read(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;

    /// Sizes the owner's geometry and UVW tags; a negative count leaves its part alone. An n-gon
    /// count above 0 makes a table when there is none, and any other drops the table.
    bool ResizeObject(int32_t pointCount, int32_t polygonCount, int32_t ngonCount);

    /// The edges, as polygon × 4 + edge, that smoothing keeps sharp.
    BaseSelect& BreakEdgeSelection() { return selections_.back(); }
    const BaseSelect& BreakEdgeSelection() const { return selections_.back(); }

    const NgonTable* Ngons() const { return ngons_ ? &*ngons_ : nullptr; }
    NgonTable& GetOrCreateNgonTable() { return ngons_ ? *ngons_ : ngons_.emplace(); }
    void FreeNgonTable() { ngons_.reset(); }

private:
    static constexpr std::array kSelectionChunks{110119, 110120, 110128, 110129, 110132};

    std::array<BaseSelect, kSelectionChunks.size()> selections_;
    std::optional<NgonTable> ngons_;
};

}  // namespace c4d
