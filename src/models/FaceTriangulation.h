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

/// Fills the faces that are not fans, one at a time, in the plane that fits each best. A face is
/// filled only where that costs a few times what its fan does; one whose edges cross or meet too
/// often gets the fan. Not shared between threads.
class FaceTriangulator {
public:
    FaceTriangulator();

    /// Triangles that cover what the outline of the face encloses, bridged holes left open, each
    /// wound as the face runs. Their indices count the corners, then the crossings. A face that
    /// cannot be filled so, or that would cost too much to fill, gets the fan. Both stay valid
    /// until the next call.
    void Triangulate(std::span<const Float3> corners);

    /// The most triangles that Triangulate gives the face, weighed without filling it.
    size_t MostTriangles(std::span<const Float3> corners);

    std::span<const std::array<uint32_t, 3>> Triangles() const { return triangles_; }
    std::span<const FaceCrossing> Crossings() const {
        return filled_ ? tessellator_.Crossings() : std::span<const FaceCrossing>();
    }

private:
    /// Whether the face has a plane; then `plane_` holds it there.
    bool Project(std::span<const Float3> corners);
    /// Whether the face in `plane_` can be filled in good time; `work_` says what that takes.
    bool Weigh(size_t cornerCount);
    bool Tessellate(std::span<const Float3> corners);
    void OrientTriangles();
    void MakeFan(size_t cornerCount, uint32_t apex = 0);
    PlanePoint PointOf(uint32_t index) const;

    Tessellator tessellator_;
    PlaneContours plane_;
    FillWork work_;
    std::vector<std::array<uint32_t, 3>> triangles_;
    bool filled_ = false;
};

}  // namespace voxtrel
