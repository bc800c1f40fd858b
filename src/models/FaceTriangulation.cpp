#include "models/FaceTriangulation.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "geometry/extrusion/FillWork.h"

namespace voxtrel {
namespace {

/// How far a corner may turn back, as the sine of its angle, and still count as convex: the noise
/// of coordinates written with few digits, and the straight runs of an outline, turn no farther.
constexpr double kStraightTurn = 1e-5;

/// A face of fewer corners cannot cross itself often enough to keep the tessellator long; a larger
/// one is weighed before it is filled.
constexpr size_t kCornersWeighed = 256;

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

/// The tessellator's callbacks, which hand what it finds to the triangulator.
struct TessellatorCallbacks {
    static void Begin(GLenum /*type*/, void* triangulator) {
        static_cast<FaceTriangulator*>(triangulator)->pending_.clear();
    }

    static void Vertex(void* point, void* triangulator) {
        static_cast<FaceTriangulator*>(triangulator)
            ->Add(*static_cast<const FaceTriangulator::Point*>(point));
    }

    // Asking for edge flags makes the tessellator give separate triangles, not fans and strips.
    static void EdgeFlag(GLboolean /*onBoundary*/, void* /*triangulator*/) {}

    static void Combine(const GLdouble xyz[3], void* neighbours[4], const GLfloat weights[4],
                        void** point, void* triangulator) {
        const FaceTriangulator::Point& made =
            static_cast<FaceTriangulator*>(triangulator)->Combine(xyz, neighbours, weights);
        *point = const_cast<FaceTriangulator::Point*>(&made);
    }

    static void Error(GLenum /*error*/, void* triangulator) {
        static_cast<FaceTriangulator*>(triangulator)->failed_ = true;
    }

    template <typename Callback>
    static void Set(GLUtesselator* tessellator, GLenum which, Callback* callback) {
        gluTessCallback(tessellator, which, reinterpret_cast<_GLUfuncptr>(callback));
    }

    static void SetAll(GLUtesselator* tessellator) {
        Set(tessellator, GLU_TESS_BEGIN_DATA, Begin);
        Set(tessellator, GLU_TESS_VERTEX_DATA, Vertex);
        Set(tessellator, GLU_TESS_EDGE_FLAG_DATA, EdgeFlag);
        Set(tessellator, GLU_TESS_COMBINE_DATA, Combine);
        Set(tessellator, GLU_TESS_ERROR_DATA, Error);
        // An outline that runs round a part twice still encloses it once.
        gluTessProperty(tessellator, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
        gluTessNormal(tessellator, 0, 0, 1);
    }
};

FaceTriangulator::FaceTriangulator() : tessellator_(gluNewTess(), gluDeleteTess) {
    if (tessellator_) TessellatorCallbacks::SetAll(tessellator_.get());
}

FaceTriangulator::~FaceTriangulator() = default;

void FaceTriangulator::Triangulate(std::span<const Float3> corners) {
    triangles_.clear();
    crossings_.clear();
    if (corners.size() < 3) return;
    if (corners.size() == 4) return MakeFan(4, QuadFanCorner(corners.first<4>()));
    if (IsFanFace(corners) || !Tessellate(corners)) MakeFan(corners.size());
}

void FaceTriangulator::MakeFan(size_t cornerCount, uint32_t apex) {
    const auto corner = [&](size_t k) { return uint32_t((apex + k) % cornerCount); };
    for (size_t k = 1; k + 1 < cornerCount; ++k) {
        triangles_.push_back({corner(0), corner(k), corner(k + 1)});
    }
}

namespace {

/// The corners in the plane of the face, where it runs counter-clockwise, scaled into the unit
/// square, at which the tessellator's arithmetic is at its best; nothing for a face of no extent.
std::optional<std::vector<std::array<double, 2>>> ProjectIntoPlane(std::span<const Float3> corners,
                                                                   Double3 normal) {
    const Double3 w = Normalized(normal);
    const Double3 u = InPlaneAxis(w);
    const Double3 v = Cross(w, u);
    const Double3 origin(corners[0]);
    double extent = 0;
    std::vector<std::array<double, 2>> projected(corners.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        const Double3 offset = Double3(corners[i]) - origin;
        projected[i] = {Dot(offset, u), Dot(offset, v)};
        extent = std::max({extent, std::abs(projected[i][0]), std::abs(projected[i][1])});
    }
    if (extent == 0 || !std::isfinite(extent)) return std::nullopt;
    for (auto& [x, y] : projected) {
        x /= extent;
        y /= extent;
    }
    return projected;
}

/// Whether the tessellator can fill the outline in good time.
bool IsWorthFilling(std::span<const std::array<double, 2>> projected) {
    if (projected.size() < kCornersWeighed) return true;
    ContourRecord outline;
    for (const auto [x, y] : projected) outline.points.push_back(Float3(x, y, 0));
    return MeasureFillWork({&outline, 1}).IsWithinLimits();
}

}  // namespace

bool FaceTriangulator::Tessellate(std::span<const Float3> corners) {
    const Double3 normal = NewellNormal(corners);
    if (!tessellator_ || Dot(normal, normal) == 0) return false;
    const auto projected = ProjectIntoPlane(corners, normal);
    if (!projected || !IsWorthFilling(*projected)) return false;

    points_.clear();
    pointById_.clear();
    failed_ = false;
    GLUtesselator* tessellator = tessellator_.get();
    gluTessBeginPolygon(tessellator, this);
    gluTessBeginContour(tessellator);
    for (uint32_t i = 0; i < projected->size(); ++i) {
        Point& point = points_.emplace_back(Point{{(*projected)[i][0], (*projected)[i][1], 0}, i});
        pointById_.push_back(&point);
        gluTessVertex(tessellator, point.xyz, &point);
    }
    gluTessEndContour(tessellator);
    gluTessEndPolygon(tessellator);

    if (failed_ || triangles_.empty()) {
        triangles_.clear();
        crossings_.clear();
        return false;
    }
    OrientTriangles();
    return true;
}

void FaceTriangulator::Add(const Point& point) {
    pending_.push_back(point.id);
    if (pending_.size() < 3) return;
    triangles_.push_back({pending_[0], pending_[1], pending_[2]});
    pending_.clear();
}

const FaceTriangulator::Point& FaceTriangulator::Combine(const double xyz[3],
                                                         void* const neighbours[4],
                                                         const float weights[4]) {
    FaceCrossing crossing;
    for (size_t k = 0; k < 4; ++k) {
        const auto* neighbour = static_cast<const Point*>(neighbours[k]);
        if (!neighbour) continue;
        // Corners on one point, as at the two ends of a bridge, are one corner.
        if (std::equal(xyz, xyz + 3, neighbour->xyz)) return *neighbour;
        crossing.points[k] = neighbour->id;
        crossing.weights[k] = weights[k];
    }
    crossings_.push_back(crossing);
    Point& point =
        points_.emplace_back(Point{{xyz[0], xyz[1], xyz[2]}, uint32_t(pointById_.size())});
    pointById_.push_back(&point);
    return point;
}

// The tessellator winds its triangles as it likes; the face's own way keeps its front in front.
void FaceTriangulator::OrientTriangles() {
    for (std::array<uint32_t, 3>& triangle : triangles_) {
        const double* a = pointById_[triangle[0]]->xyz;
        const double* b = pointById_[triangle[1]]->xyz;
        const double* c = pointById_[triangle[2]]->xyz;
        const double turn = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
        if (turn < 0) std::swap(triangle[1], triangle[2]);
    }
}

}  // namespace voxtrel
