/*
 * Turns flattened contours into records that are grouped into objects, wound, scaled and given
 * normals. BuildOutlineSet makes one record per fine contour, groups them by bounding box or as a
 * single object, then lets trial fills of the coarse contours decide which records to reverse and
 * which objects to split. Everything refers to contours by index, so the fine and coarse lists
 * must hold the same contours in the same order. BuildBandSet makes no fills of its own: it takes
 * over the grouping of a finished set and pairs each contour with a reversed twin.
 */
#include "geometry/extrusion/OutlineSet.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "geometry/extrusion/Tessellation.h"
#include "geometry/tessellation/TouchingBoxes.h"

namespace voxtrel {
namespace {

using Indices = std::vector<size_t>;
/// The neighbours of every contour. The relation is symmetric.
using Adjacency = std::vector<Indices>;

/// The links already made, each from a contour to one of its neighbours.
struct LinkHash {
    size_t operator()(const std::pair<size_t, size_t>& link) const {
        return std::hash<size_t>()(link.first * 0x9E3779B97F4A7C15u ^ link.second);
    }
};
using LinkSet = std::unordered_set<std::pair<size_t, size_t>, LinkHash>;

/// Compares and hashes points by their exact x and y, which the tessellator hands back unchanged.
using PointKey = std::pair<float, float>;
using EdgeKey = std::pair<PointKey, PointKey>;

PointKey KeyOf(Float3 point) {
    return {point.x, point.y};
}

// Calls itself down the nesting, from an edge to its points to their floats. Keys that compare
// equal must hash alike, and std::hash keeps to that for 0.0 and -0.0 too.
struct KeyHash {
    size_t operator()(float value) const { return std::hash<float>()(value); }

    template <typename Key>
    size_t operator()(const std::pair<Key, Key>& key) const {
        return (*this)(key.first) * 31 + (*this)(key.second);
    }
};

/// Beyond any outline, so that an empty box touches nothing and any point widens it.
constexpr float kFarAway = 99999.0f;

Box ContourBounds(const OutlineContour& contour) {
    Box box{{kFarAway, kFarAway}, {-kFarAway, -kFarAway}};
    for (const Float2 point : contour.points) {
        box.min = {std::min(box.min.x, point.x), std::min(box.min.y, point.y)};
        box.max = {std::max(box.max.x, point.x), std::max(box.max.y, point.y)};
    }
    return box;
}

/// Depth first, on a stack of its own: a chain of contours can be thousands long.
Indices CollectConnected(const Adjacency& adjacency, size_t start, std::vector<bool>& taken) {
    Indices object;
    Indices pending{start};
    while (!pending.empty()) {
        const size_t index = pending.back();
        pending.pop_back();
        if (taken[index]) continue;
        taken[index] = true;
        object.push_back(index);
        // Pushed in reverse so that the first neighbour is popped first. An index may be pending
        // more than once, which the check of `taken` absorbs.
        pending.insert(pending.end(), adjacency[index].rbegin(), adjacency[index].rend());
    }
    return object;
}

/// The connected groups, in the order of their lowest contours.
std::vector<Indices> CollectObjects(const Adjacency& adjacency) {
    std::vector<Indices> objects;
    std::vector<bool> taken(adjacency.size());
    for (size_t i = 0; i < adjacency.size(); ++i) {
        // A contour without neighbours becomes an object of its own.
        if (!taken[i]) objects.push_back(CollectConnected(adjacency, i, taken));
    }
    return objects;
}

std::vector<Indices> SeparateByBoxes(std::span<const OutlineContour> contours) {
    std::vector<Box> boxes(contours.size());
    std::ranges::transform(contours, boxes.begin(), ContourBounds);
    return GroupTouchingBoxes(boxes);
}

// Without contours this still gives one object, an empty one.
std::vector<Indices> SingleObject(size_t contourCount) {
    Indices all(contourCount);
    std::iota(all.begin(), all.end(), 0);
    return {all};
}

/// One object's coarse contours, filled with triangles. The triangles tell which side of a contour
/// is solid, and which contours bound the same piece.
class TrialFill {
public:
    TrialFill(std::span<const OutlineContour> coarse, const Indices& object) : object_(object) {
        // `records_[m]` belongs to contour `object_[m]`; the methods below translate their results
        // back through `object_`.
        for (const size_t index : object) records_.push_back(BuildContourRecord(coarse[index]));
        triangles_ = TessellateGroup(records_);
    }

    // The qualified name is needed: the member hides the free function of the same name.
    bool IsClockwise() const { return voxtrel::IsClockwise(triangles_); }

    /// The contours whose edges mostly run against those of the triangles beside them.
    Indices FindReversedContours() const {
        std::unordered_map<EdgeKey, int, KeyHash> agreement;
        for (size_t i = 0; i < triangles_.size(); ++i) {
            const PointKey start = KeyOf(triangles_[i]);
            // The third corner leads back to the first: from i = 5 the edge ends at 3.
            const PointKey end = KeyOf(triangles_[i % 3 == 2 ? i - 2 : i + 1]);
            // An edge shared by two triangles that wind alike is run once each way and cancels to
            // 0. What remains is the border of the fill, +1 along the triangles' direction and -1
            // against it, so a square drawn against its fill totals -4.
            ++agreement[{start, end}];
            --agreement[{end, start}];
        }
        Indices reversed;
        for (size_t m = 0; m < records_.size(); ++m) {
            const ContourRecord& record = records_[m];
            int total = 0;
            for (size_t j = 0; j < record.points.size(); ++j) {
                // An edge that no triangle has, such as one split at a crossing, counts as 0.
                total += agreement[{KeyOf(record.points[j]), KeyOf(record.points[record.Next(j)])}];
            }
            // A tie leaves the contour as it was drawn.
            if (total < 0) reversed.push_back(object_[m]);
        }
        return reversed;
    }

    /// Makes neighbours of the contours that share a triangle. `linked` holds the pairs already
    /// in `adjacency`: an outline with thousands of holes has thousands of neighbours to look up.
    void ConnectContours(Adjacency& adjacency, LinkSet& linked) const {
        std::unordered_map<PointKey, size_t, KeyHash> owners;
        for (size_t m = 0; m < records_.size(); ++m) {
            // Where contours share a point, the first one in the object keeps it.
            for (const Float3 point : records_[m].points)
                owners.try_emplace(KeyOf(point), object_[m]);
        }
        Indices touched;
        for (size_t i = 0; i < triangles_.size(); i += 3) {
            touched.clear();
            for (const Float3 corner : std::span(triangles_).subspan(i, 3)) {
                const auto owner = owners.find(KeyOf(corner));
                // A corner made by a crossing belongs to no contour and links nothing.
                if (owner != owners.end()) touched.push_back(owner->second);
            }
            for (const size_t a : touched) {
                for (const size_t b : touched) {
                    // The loops meet every pair in both orders, which keeps the relation
                    // symmetric.
                    if (a != b && linked.insert({a, b}).second) adjacency[a].push_back(b);
                }
            }
        }
    }

private:
    // Not a copy: the object's index list has to outlive the fill.
    const Indices& object_;
    std::vector<ContourRecord> records_;
    std::vector<Float3> triangles_;
};

void ReverseRecords(OutlineSet& set, const Indices& indices) {
    for (const size_t index : indices) std::ranges::reverse(set.records[index].points);
}

bool SeparatesByGeometry(const ExtrusionSettings& settings) {
    return settings.separateObjects && settings.separationMode == SeparationMode::ByGeometry;
}

void AnalyseFills(OutlineSet& set, const ExtrusionSettings& settings,
                  std::span<const OutlineContour> coarse) {
    const bool byGeometry = SeparatesByGeometry(settings);
    if (!settings.autoPathOrientation && !settings.fixHoles && !byGeometry) return;
    // Links form only within one object at a time, so this can split the groups found by boxes but
    // never join them.
    Adjacency adjacency(set.records.size());
    LinkSet linked;
    for (const Indices& object : set.objects) {
        const TrialFill fill(coarse, object);
        if (settings.autoPathOrientation && fill.IsClockwise()) ReverseRecords(set, object);
        // The fill still shows the contours as drawn, so the two reversals combine. If an outer
        // contour and its hole both run clockwise, the first reverses both and the second turns
        // the hole back, which leaves them opposed.
        if (settings.fixHoles) ReverseRecords(set, fill.FindReversedContours());
        if (byGeometry) fill.ConnectContours(adjacency, linked);
    }
    // Replaced only after the loop, which iterates over the old objects while each fill refers to
    // one of them.
    if (byGeometry) set.objects = CollectObjects(adjacency);
}

// Normals come last, because they are computed from the points in their final order and scale.
void FinishRecords(OutlineSet& set, const ExtrusionSettings& settings, float scale) {
    for (ContourRecord& record : set.records) {
        if (settings.reversePathWinding) std::ranges::reverse(record.points);
        for (Float3& point : record.points) point = point * scale;
        ComputeContourNormals(record);
    }
}

}  // namespace

std::vector<ContourRecord> OutlineSet::RecordsOf(size_t object) const {
    std::vector<ContourRecord> result;
    for (const size_t index : objects[object]) result.push_back(records[index]);
    return result;
}

OutlineSet BuildOutlineSet(const ExtrusionSettings& settings, std::span<const OutlineContour> fine,
                           std::span<const OutlineContour> coarse, float scale) {
    OutlineSet set;
    for (const OutlineContour& contour : fine) set.records.push_back(BuildContourRecord(contour));
    set.objects = settings.separateObjects ? SeparateByBoxes(fine) : SingleObject(fine.size());
    AnalyseFills(set, settings, coarse);
    FinishRecords(set, settings, scale);
    return set;
}

// `main` must come from the same contours as `fine`, since its indices are used here unchanged.
OutlineSet BuildBandSet(const ExtrusionSettings& settings, std::span<const OutlineContour> fine,
                        const OutlineSet& main, float scale) {
    OutlineSet set;
    for (const OutlineContour& contour : fine) set.records.push_back(BuildContourRecord(contour));
    for (const OutlineContour& contour : fine) {
        const OutlineContour twin{{contour.points.rbegin(), contour.points.rend()}, true};
        // The twins follow all the originals, so the twin of contour i is record i + fine.size().
        set.records.push_back(BuildContourRecord(twin));
    }
    for (const Indices& object : main.objects) {
        Indices& band = set.objects.emplace_back();
        // With 3 contours, the object {0, 2} becomes {0, 3, 2, 5}.
        for (const size_t index : object) band.insert(band.end(), {index, index + fine.size()});
    }
    FinishRecords(set, settings, scale);
    return set;
}

}  // namespace voxtrel
