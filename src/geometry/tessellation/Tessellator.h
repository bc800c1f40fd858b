#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "geometry/tessellation/PlaneContours.h"

struct GLUtesselator;

namespace voxtrel {

/// Which regions a fill covers, by how many times the contours wind round them.
enum class WindingRule {
    Odd,      ///< An odd number: a contour inside another cuts a hole, whichever way it runs.
    NonZero,  ///< Any: an outline that runs round a part twice still encloses it once.
};

/// A point that the triangles need where edges cross: the weighted mean of up to four points
/// before it, contours' points or earlier crossings.
struct FillCrossing {
    std::array<uint32_t, 4> points{};
    std::array<float, 4> weights{};  ///< They add up to 1; those of unused points are 0.
    PlanePoint at;                   ///< Where the tessellator put it.
};

using FillTriangle = std::array<uint32_t, 3>;

/// Fills contours with triangles, group by group of GroupApartContours. Weigh the contours with
/// MeasureFillWork first: the tessellator can be neither watched nor stopped. Owns its tessellator,
/// which it keeps from one fill to the next; not shared between threads.
class Tessellator {
public:
    /// `separateTriangles` asks for every triangle on its own; otherwise the tessellator's fans and
    /// strips are cut into triangles, in the order in which it makes them.
    Tessellator(WindingRule rule, bool separateTriangles);
    ~Tessellator();
    Tessellator(const Tessellator&) = delete;
    Tessellator& operator=(const Tessellator&) = delete;

    /// Triangles that wind as the contours do together, counter-clockwise where they enclose more
    /// area that way. Their indices count the contours' points, then the crossings. False when the
    /// tessellator cannot be had or reports an error, with whatever it gave until then. The
    /// results stay valid until the next fill.
    bool Fill(const PlaneContours& contours);

    std::span<const FillTriangle> Triangles() const { return triangles_; }
    std::span<const FillCrossing> Crossings() const { return crossings_; }

private:
    friend struct TessellatorCallbacks;

    /// A contour's point or a crossing, where the tessellator sees it.
    struct Point {
        double xyz[3];
        uint32_t id;
    };

    void FillGroup(const PlaneContours& contours, std::span<const size_t> group);
    void Begin(unsigned type);
    void Add(const Point& point);
    void End();
    const Point& Combine(const double xyz[3], void* const neighbours[4], const float weights[4]);

    std::unique_ptr<GLUtesselator, void (*)(GLUtesselator*)> tessellator_;
    uint32_t pointCount_ = 0;
    std::deque<Point> points_;  ///< The tessellator keeps pointers to them.
    unsigned primitive_ = 0;
    std::vector<uint32_t> pending_;  ///< The points of the primitive being made.
    std::vector<FillTriangle> triangles_;
    std::vector<FillCrossing> crossings_;
    bool failed_ = false;
};

}  // namespace voxtrel
