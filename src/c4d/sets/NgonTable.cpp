#include "c4d/sets/NgonTable.h"

#include <algorithm>
#include <map>
#include <set>

#include "c4d/file/HyperFile.h"

namespace c4d {

namespace {

/// Appends the edges of a patch's outline, and adds its polygons that have none to `inner`.
bool TraceOutline(const NgonTable::Patch& patch, std::span<const C4DPolygon> polygons,
                  bool reversed, Ngon& ngon, std::set<int32_t>& inner) {
    std::multimap<std::pair<int32_t, int32_t>, NgonEdge> unused;
    for (int32_t polygon : patch.polygons) {
        if (polygon < 0 || polygon >= std::ssize(polygons)) return false;
        inner.insert(polygon);
        for (uint32_t side : {0, 1, 3, 2}) {
            if (side == 2 && polygons[polygon].IsTriangle()) continue;
            const NgonEdge edge{static_cast<uint32_t>(polygon) * 4 + side};
            auto [from, to] = *edge.EdgePoints(polygons);
            if (reversed) std::swap(from, to);
            unused.insert({{from, to}, edge});
        }
    }

    for (size_t i = 0; i < patch.outline.size(); ++i) {
        const auto [found, end] =
            unused.equal_range({patch.outline[i], patch.outline[(i + 1) % patch.outline.size()]});
        if (found == end) return false;
        ngon.edges.push_back(found->second);
        inner.erase(found->second.PolygonIndex());
        unused.erase(found);
    }
    ngon.edges.back().word |= NgonEdge::kOutlineEnd;
    return true;
}

bool IsGiven(const NgonTable::Patch& patch) {
    return !patch.polygons.empty() && !patch.outline.empty();
}

}  // namespace

std::optional<std::pair<int32_t, int32_t>> NgonEdge::EdgePoints(
    std::span<const C4DPolygon> polygons) const {
    if (IsPolygonEntry() || PolygonIndex() >= std::ssize(polygons)) return std::nullopt;
    const C4DPolygon& polygon = polygons[PolygonIndex()];
    return std::pair(polygon.Corner(EdgeIndex()), polygon.Corner((EdgeIndex() + 1) % 4));
}

int32_t Ngon::FindPolygon(int32_t polygon) const {
    const auto found = std::ranges::find(edges, polygon, &NgonEdge::PolygonIndex);
    return found != edges.end() ? static_cast<int32_t>(found - edges.begin()) : -1;
}

void Ngon::FlagRepeatedPolygons() {
    std::set<int32_t> seen;
    for (NgonEdge& edge : edges) {
        edge.word &= ~NgonEdge::kRepeatedPolygon;
        if (!seen.insert(edge.PolygonIndex()).second) edge.word |= NgonEdge::kRepeatedPolygon;
    }
}

int32_t NgonTable::FindNgonOfPolygon(int32_t polygon) const {
    for (int32_t i = 0; i < Count(); ++i) {
        if (ngons_[i].FindPolygon(polygon) >= 0) return i;
    }
    return -1;
}

bool NgonTable::Append(Ngon ngon) {
    if (ngon.edges.empty()) return false;
    ngon.FlagRepeatedPolygons();
    ngons_.push_back(std::move(ngon));
    return true;
}

int32_t NgonTable::BuildNgon(const Patch& face, std::span<const C4DPolygon> polygons,
                             const Patch& hole) {
    Ngon ngon;
    std::set<int32_t> inner;
    if (!IsGiven(face) || !TraceOutline(face, polygons, false, ngon, inner)) return -1;
    if (IsGiven(hole) && !TraceOutline(hole, polygons, true, ngon, inner)) return -1;
    for (uint32_t polygon : inner) ngon.edges.push_back({polygon * 4 | NgonEdge::kPolygonEntry});
    Append(std::move(ngon));
    return Count() - 1;
}

bool NgonTable::Read(HyperFile& file, int32_t id, int32_t level) {
    if (id != kChunk) return false;
    ngons_.clear();
    int32_t count = 0;
    if (level == 1 && !file.ReadCount(count, kInt32ValueBytes)) return false;

    ngons_.resize(count);
    for (Ngon& ngon : ngons_) {
        if (!file.ReadCount(count, kInt32ValueBytes)) return false;
        ngon.edges.resize(count);
        for (NgonEdge& edge : ngon.edges) {
            if (!file.ReadUInt32Value(edge.word)) return false;
        }
    }
    file.SkipToChunkEnd();
    return true;
}

}  // namespace c4d
