#pragma once

/// Triangles for the faces of model files. A face may have any number of corners, and need be
/// neither convex nor flat: an outline may run round a hole and reach it along a bridge that it
/// walks twice, as some programs write a face with a hole.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/math/Point.h"
#include "geometry/tessellation/FillWork.h"
#include "geometry/tessellation/Tessellator.h"

namespace voxtrel {

/// A point that the triangles need where the outline crosses itself: the weighted mean of up to
/// four points before it, corners or earlier crossings.
using FaceCrossing = FillCrossing;

/// Whether the fan from the first corner covers what the outline encloses, which is so when the
/// face is convex in its plane, or has no plane at all. A quad is a fan unless its fan folds over.
/// Cheap enough for every face of a file.
bool IsFanFace(std::span<const Float3> corners);

/// The corner from which the two triangles of a quad fan out: the first, unless that fan folds over
/// where the quad is not convex and the fan from the second does not.
uint32_t QuadFanCorner(std::span<const Float3, 4> quad);

/// The corners of one round of a face that walks the same corners round several times, as some
/// programs write a face over and over; the face itself where it walks round once. Whichever way it
/// winds, a part that the face encloses several times is enclosed once.
std::span<const Float3> OneRound(std::span<const Float3> corners);

/// How a face is made into triangles.
enum class FaceMaking {
    Fan,   ///< Its fan covers what it encloses: it is convex, or has no plane.
    Fill,  ///< Filled in its plane.
    /// Its fan, which may cover what it leaves open, as the last resort: the fill's crossings would
    /// grow its triangles out of proportion to its corners.
    FanPastCrossings,
    /// The same, where the fill would take longer than its fan costs to draw, or a second or two.
    FanPastTime,
};

/// What weighing a face found, before any of it is made.
struct FaceWeight {
    FaceMaking making = FaceMaking::Fan;
    size_t mostTriangles = 0;  ///< What Triangulate gives the face at the most.
    size_t corners = 0;        ///< Of the face's first round, which is what is made.
};

/// Fills the faces that are not fans, one at a time, in the plane that fits each best. A face is
/// filled unless that would cost more than its fan, counting what the fan covers needlessly on each
/// frame, or its crossings would grow its triangles out of proportion to its corners; then it gets
/// the fan. Not shared between threads.
class FaceTriangulator {
public:
    FaceTriangulator();

    /// Weighs the face without filling it.
    FaceWeight Weigh(std::span<const Float3> corners);

    /// Triangles that cover what the outline of the face encloses, bridged holes left open, each
    /// wound as the face runs. Their indices count the corners, then the crossings. A face that
    /// cannot be filled so, or that would cost too much to fill, gets the fan. Both stay valid
    /// until the next call.
    void Triangulate(std::span<const Float3> corners) { Triangulate(corners, Weigh(corners)); }
    /// The same for a face that `weight` weighed.
    void Triangulate(std::span<const Float3> corners, const FaceWeight& weight);

    std::span<const std::array<uint32_t, 3>> Triangles() const { return triangles_; }
    std::span<const FaceCrossing> Crossings() const {
        return filled_ ? std::span(crossings_) : std::span<const FaceCrossing>();
    }

private:
    /// Whether the face has a plane; then `plane_` holds it there.
    bool Project(std::span<const Float3> corners);
    /// How the face in `plane_` is made, and what a fill of it gives at the most.
    FaceWeight WeighInPlane();
    bool Tessellate(std::span<const Float3> corners);
    void OrientTriangles();
    void MakeFan(size_t cornerCount, uint32_t apex = 0);
    PlanePoint PointOf(uint32_t index) const;

    Tessellator tessellator_;
    PlaneContours plane_;
    std::vector<std::array<uint32_t, 3>> triangles_;
    std::vector<FaceCrossing> crossings_;
    bool filled_ = false;
};

}  // namespace voxtrel
