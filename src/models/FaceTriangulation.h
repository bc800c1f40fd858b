#pragma once

/// Triangles for the faces of model files. A face may have any number of corners, and need be
/// neither convex nor flat: an outline may run round a hole and reach it along a bridge that it
/// walks twice, as some programs write a face with a hole.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "foundation/math/Point.h"

struct GLUtesselator;

namespace voxtrel {

/// A point that the triangles need where the outline crosses itself: the weighted mean of up to
/// four points before it, corners or earlier crossings.
struct FaceCrossing {
    std::array<uint32_t, 4> points{};
    std::array<float, 4> weights{};  ///< They add up to 1; those of unused points are 0.
};

/// Whether the fan from the first corner covers what the outline encloses, which is so when the
/// face is convex in its plane, or has no plane at all. A quad is a fan unless its fan folds over.
/// Cheap enough for every face of a file.
bool IsFanFace(std::span<const Float3> corners);

/// The corner from which the two triangles of a quad fan out: the first, unless that fan folds over
/// where the quad is not convex and the fan from the second does not.
uint32_t QuadFanCorner(std::span<const Float3, 4> quad);

/// Fills the faces that are not fans, one at a time, in the plane that fits each best. Not shared
/// between threads.
class FaceTriangulator {
public:
    FaceTriangulator();
    ~FaceTriangulator();
    FaceTriangulator(const FaceTriangulator&) = delete;
    FaceTriangulator& operator=(const FaceTriangulator&) = delete;

    /// Triangles that cover what the outline of the face encloses, bridged holes left open, each
    /// wound as the face runs. Their indices count the corners, then the crossings. A face that
    /// cannot be filled so, or that would take too long to fill, gets the fan. Both stay valid
    /// until the next call.
    void Triangulate(std::span<const Float3> corners);

    std::span<const std::array<uint32_t, 3>> Triangles() const { return triangles_; }
    std::span<const FaceCrossing> Crossings() const { return crossings_; }

private:
    friend struct TessellatorCallbacks;

    /// A corner or a crossing, where the tessellator sees it.
    struct Point {
        double xyz[3];
        uint32_t id;
    };

    void Add(const Point& point);
    const Point& Combine(const double xyz[3], void* const neighbours[4], const float weights[4]);

    bool Tessellate(std::span<const Float3> corners);
    void OrientTriangles();
    void MakeFan(size_t cornerCount, uint32_t apex = 0);

    std::unique_ptr<GLUtesselator, void (*)(GLUtesselator*)> tessellator_;
    std::deque<Point> points_;  ///< The tessellator keeps pointers to them.
    std::vector<const Point*> pointById_;
    std::vector<uint32_t> pending_;  ///< Corners of the triangle being emitted.
    std::vector<std::array<uint32_t, 3>> triangles_;
    std::vector<FaceCrossing> crossings_;
    bool failed_ = false;
};

}  // namespace voxtrel
