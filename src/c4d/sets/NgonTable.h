#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "c4d/file/C4DPolygon.h"

namespace c4d {

class HyperFile;

/// One word of an n-gon: an edge of its outline, or a polygon that lies wholly inside.
struct NgonEdge {
    static constexpr uint32_t kEdgeIdMask = (1u << 29) - 1;
    static constexpr uint32_t kOutlineEnd = 1u << 29;
    static constexpr uint32_t kPolygonEntry = 1u << 30;
    static constexpr uint32_t kRepeatedPolygon = 1u << 31;

    uint32_t word = 0;

    bool IsPolygonEntry() const { return word & kPolygonEntry; }
    bool IsOutlineEnd() const { return word & kOutlineEnd; }
    bool IsFirstOfPolygon() const { return !(word & kRepeatedPolygon); }
    int32_t PolygonIndex() const { return (word & kEdgeIdMask) >> 2; }

    /// 0 for a to b, up to 3 for d to a; -1 for a polygon entry.
    int32_t EdgeIndex() const { return IsPolygonEntry() ? -1 : static_cast<int32_t>(word & 3); }
    /// Polygon × 4 + edge; -1 for a polygon entry.
    int32_t EdgeId() const {
        return IsPolygonEntry() ? -1 : static_cast<int32_t>(word & kEdgeIdMask);
    }
    int32_t EdgeMask() const { return IsPolygonEntry() ? 0 : 1 << EdgeIndex(); }

    /// From and to; nothing for a polygon entry or a polygon that does not exist.
    std::optional<std::pair<int32_t, int32_t>> EdgePoints(
        std::span<const C4DPolygon> polygons) const;

    bool operator==(const NgonEdge&) const = default;
};

struct Ngon {
    std::vector<NgonEdge> edges;

    /// -1 when there is none.
    int32_t FirstPolygon() const { return edges.empty() ? -1 : edges[0].PolygonIndex(); }
    int32_t FindPolygon(int32_t polygon) const;
    void FlagRepeatedPolygons();

    bool operator==(const Ngon&) const = default;
};

/// The faces of a polygon object that are made of several of its polygons.
class NgonTable {
public:
    static constexpr int32_t kChunk = 110133;

    /// Some polygons, and the points of a closed line along their edges.
    struct Patch {
        std::span<const int32_t> polygons;
        std::span<const int32_t> outline;
    };

    std::span<const Ngon> Entries() const { return ngons_; }
    int32_t Count() const { return static_cast<int32_t>(ngons_.size()); }
    /// -1 when no n-gon names it.
    int32_t FindNgonOfPolygon(int32_t polygon) const;

    /// Keeps what fits, and adds n-gons without words.
    void Resize(int32_t count) { ngons_.resize(count > 0 ? count : 0); }
    /// False for an n-gon without words.
    bool Append(Ngon ngon);
    /// Appends the n-gon of a face with an optional hole, whose outline runs against its polygons'
    /// edges. Returns its index, or -1 when an outline leaves those edges.
    int32_t BuildNgon(const Patch& face, std::span<const C4DPolygon> polygons, const Patch& hole);

    /// With the contract of PrivateChunk::ReadChunk.
    bool Read(HyperFile& file, int32_t id, int32_t level);

private:
    std::vector<Ngon> ngons_;
};

}  // namespace c4d
