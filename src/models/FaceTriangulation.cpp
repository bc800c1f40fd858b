#include "models/FaceTriangulation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace voxtrel {
namespace {

/// How far a corner may turn back, as the sine of its angle, and still count as convex: the noise
/// of coordinates written with few digits, and the straight runs of an outline, turn no farther.
constexpr double kStraightTurn = 1e-5;

/// Twice the area that the corners enclose, along the normal of the plane that fits them best;
/// zero when they enclose none. Measured from the first corner, so that a face far from the
/// origin keeps its precision.
Double3 NewellNormal(std::span<const Float3> corners) {
    const Double3 origin(corners[0]);
    Double3 normal;
    Double3 previous = Double3(corners.back()) - origin;
    for (const Float3 corner : corners) {
        const Double3 next = Double3(corner) - origin;
        normal += Cross(previous, next);
        previous = next;
    }
    return normal;
}

/// A direction in the plane to which `normal` is square.
Double3 InPlaneAxis(Double3 normal) {
    const Double3 size{std::abs(normal.x), std::abs(normal.y), std::abs(normal.z)};
    const Double3 across = size.x <= size.y && size.x <= size.z ? Double3{1, 0, 0}
                           : size.y <= size.z                   ? Double3{0, 1, 0}
                                                                : Double3{0, 0, 1};
    return Normalized(Cross(normal, across));
}

/// Whether the outline turns against the way it runs round `normal`, by more than noise.
bool TurnsBack(Double3 incoming, Double3 outgoing, Double3 normal) {
    const double turn = Dot(Cross(incoming, outgoing), normal);
    if (turn >= 0) return false;
    // The turn is the product of the three lengths and the sine of the angle; squares spare roots.
    return turn * turn > kStraightTurn * kStraightTurn * Dot(incoming, incoming) *
                             Dot(outgoing, outgoing) * Dot(normal, normal);
}

/// Calls `visit` with each edge of the outline and the edge before it, leaving out edges of no
/// length, where a corner is repeated, until it answers false.
template <typename Visit>
void ForEachTurn(std::span<const Float3> corners, Visit visit) {
    const size_t count = corners.size();
    const auto edge = [&](size_t i) {
        return Double3(corners[(i + 1) % count]) - Double3(corners[i]);
    };
    size_t first = 0;
    while (first < count && edge(first) == Double3{}) ++first;
    if (first == count) return;

    Double3 incoming = edge(first);
    for (size_t step = 1; step <= count; ++step) {
        const Double3 outgoing = edge((first + step) % count);
        if (outgoing == Double3{}) continue;
        if (!visit(incoming, outgoing)) return;
        incoming = outgoing;
    }
}

/// Whether the fan of a quad from corner `apex` folds over: its two triangles face apart, as where
/// the other diagonal's corner turns back. Quads are most faces of many files, so this is kept to
/// a few products.
bool FoldsFrom(std::span<const Float3, 4> quad, size_t apex) {
    const Float3 at = quad[apex];
    const Float3 a = quad[(apex + 1) % 4] - at, b = quad[(apex + 2) % 4] - at,
                 c = quad[(apex + 3) % 4] - at;
    return Dot(Cross(a, b), Cross(b, c)) < 0;
}

}  // namespace

bool IsFanFace(std::span<const Float3> corners) {
    if (corners.size() <= 3) return true;
    if (corners.size() == 4) return !FoldsFrom(corners.first<4>(), 0);
    const Double3 normal = NewellNormal(corners);
    if (Dot(normal, normal) == 0) return true;

    // A convex outline turns one way only, and once round: along any direction in its plane it
    // goes forward once and back once. One that turns the same way twice round is a star.
    const Double3 axis = InPlaneAxis(normal);
    bool turnsBack = false;
    int reversals = 0, lastSide = 0;
    ForEachTurn(corners, [&](Double3 incoming, Double3 outgoing) {
        turnsBack = TurnsBack(incoming, outgoing, normal);
        const double along = Dot(outgoing, axis);
        const int side = (along > 0) - (along < 0);
        if (side != 0) {
            if (lastSide != 0 && side != lastSide) ++reversals;
            lastSide = side;
        }
        return !turnsBack;
    });
    return !turnsBack && reversals <= 2;
}

// A quad has at most one corner that turns back, and the diagonal from it lies inside.
uint32_t QuadFanCorner(std::span<const Float3, 4> quad) {
    return FoldsFrom(quad, 0) && !FoldsFrom(quad, 1) ? 1 : 0;
}

std::span<const Float3> OneRound(std::span<const Float3> corners) {
    // A round of fewer than three corners encloses nothing, and its face is left as it is. A count
    // has few divisors, and a round that is not one fails within a few corners.
    const size_t count = corners.size();
    for (size_t period = 3; 2 * period <= count; ++period) {
        if (count % period != 0 || corners[period] != corners[0]) continue;
        if (std::equal(corners.begin() + period, corners.end(), corners.begin())) {
            return corners.first(period);
        }
    }
    return corners;
}

FaceTriangulator::FaceTriangulator()
    : tessellator_(WindingRule::NonZero, /*separateTriangles=*/true) {}

FaceWeight FaceTriangulator::Weigh(std::span<const Float3> face) {
    if (face.size() < 3) return {};
    const auto fan = [](size_t corners) {
        return FaceWeight{
            .making = FaceMaking::Fan, .mostTriangles = corners - 2, .corners = corners};
    };
    if (IsFanFace(face)) return fan(face.size());
    const std::span<const Float3> corners = OneRound(face);
    const bool isRound = corners.size() == face.size();
    if (corners.size() == 4 || (!isRound && IsFanFace(corners)) || !Project(corners)) {
        return fan(corners.size());
    }
    FaceWeight weight = WeighInPlane();
    weight.corners = corners.size();
    return weight;
}

void FaceTriangulator::Triangulate(std::span<const Float3> face, const FaceWeight& weight) {
    triangles_.clear();
    filled_ = false;
    const std::span<const Float3> corners = face.first(weight.corners);
    if (corners.size() < 3) return;
    if (corners.size() == 4) return MakeFan(4, QuadFanCorner(corners.first<4>()));
    if (weight.making != FaceMaking::Fill || !Tessellate(corners)) return MakeFan(corners.size());
    // The crossings follow all corners of the face, of which the round is the first.
    const auto shifted = [&](uint32_t& index) {
        if (index >= corners.size()) index += uint32_t(face.size() - corners.size());
    };
    for (std::array<uint32_t, 3>& triangle : triangles_) std::ranges::for_each(triangle, shifted);
    for (FaceCrossing& crossing : crossings_) std::ranges::for_each(crossing.points, shifted);
}

void FaceTriangulator::MakeFan(size_t cornerCount, uint32_t apex) {
    const auto corner = [&](size_t k) { return uint32_t((apex + k) % cornerCount); };
    for (size_t k = 1; k + 1 < cornerCount; ++k) {
        triangles_.push_back({corner(0), corner(k), corner(k + 1)});
    }
}

namespace {

/// The corners in the plane of the face, where it runs counter-clockwise, scaled into the unit
/// square, at which the tessellator's arithmetic is at its best; false for a face of no extent.
bool ProjectIntoPlane(std::span<const Float3> corners, Double3 normal, PlaneContours& plane) {
    const Double3 w = Normalized(normal);
    const Double3 u = InPlaneAxis(w);
    const Double3 v = Cross(w, u);
    const Double3 origin(corners[0]);
    double extent = 0;
    plane.Clear();
    for (const Float3 corner : corners) {
        const Double3 offset = Double3(corner) - origin;
        const PlanePoint point{Dot(offset, u), Dot(offset, v)};
        plane.points.push_back(point);
        extent = std::max({extent, std::abs(point.x), std::abs(point.y)});
    }
    plane.EndContour();
    if (extent == 0 || !std::isfinite(extent)) return false;
    for (PlanePoint& point : plane.points) {
        point.x /= extent;
        point.y /= extent;
    }
    return true;
}

/// How many times the fan from the first corner covers the area that the face encloses, counted
/// with the way it winds about each part: 1 where no triangle of the fan winds against the others.
double FanCover(std::span<const PlanePoint> points) {
    double enclosed = 0, covered = 0;
    for (size_t k = 1; k + 1 < points.size(); ++k) {
        const PlanePoint a = points[0], b = points[k], c = points[k + 1];
        const double turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        enclosed += turn;
        covered += std::abs(turn);
    }
    return enclosed == 0 ? std::numeric_limits<double>::infinity() : covered / std::abs(enclosed);
}

}  // namespace

bool FaceTriangulator::Project(std::span<const Float3> corners) {
    const Double3 normal = NewellNormal(corners);
    return Dot(normal, normal) != 0 && ProjectIntoPlane(corners, normal, plane_);
}

FaceWeight FaceTriangulator::WeighInPlane() {
    const size_t corners = plane_.points.size();
    const FillLimits limits = FaceFillLimits(corners, FanCover(plane_.points));
    const FillWork work = MeasureFillWork(plane_, limits);
    if (work.IsWithin(limits)) {
        return {.making = FaceMaking::Fill,
                .mostTriangles = std::max(corners - 2, MostFillTriangles(corners, work.crossings))};
    }
    const bool crossesTooOften = work.crossings > limits.crossings;
    return {.making = crossesTooOften ? FaceMaking::FanPastCrossings : FaceMaking::FanPastTime,
            .mostTriangles = corners - 2};
}

bool FaceTriangulator::Tessellate(std::span<const Float3> corners) {
    if (!Project(corners)) return false;
    if (!tessellator_.Fill(plane_) || tessellator_.Triangles().empty()) return false;
    filled_ = true;
    triangles_.assign(tessellator_.Triangles().begin(), tessellator_.Triangles().end());
    crossings_.assign(tessellator_.Crossings().begin(), tessellator_.Crossings().end());
    OrientTriangles();
    return true;
}

PlanePoint FaceTriangulator::PointOf(uint32_t index) const {
    const size_t corners = plane_.points.size();
    return index < corners ? plane_.points[index] : crossings_[index - corners].at;
}

// The tessellator winds its triangles as it likes; the face's own way keeps its front in front.
void FaceTriangulator::OrientTriangles() {
    for (std::array<uint32_t, 3>& triangle : triangles_) {
        const PlanePoint a = PointOf(triangle[0]), b = PointOf(triangle[1]),
                         c = PointOf(triangle[2]);
        const double turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (turn < 0) std::swap(triangle[1], triangle[2]);
    }
}

}  // namespace voxtrel
