#include "geometry/tessellation/Tessellator.h"

#include <GL/glu.h>

#include <algorithm>

namespace voxtrel {
namespace {

/// Twice the area that the contours enclose, counter-clockwise counting as more.
double SignedArea(const PlaneContours& contours) {
    double area = 0;
    for (size_t c = 0; c < contours.ContourCount(); ++c) {
        const std::span<const PlanePoint> contour = contours.Contour(c);
        for (size_t j = 0; j < contour.size(); ++j) {
            const PlanePoint a = contour[j], b = contour[j + 1 == contour.size() ? 0 : j + 1];
            area += a.x * b.y - b.x * a.y;
        }
    }
    return area;
}

}  // namespace

/// The tessellator's callbacks, which hand what it finds to the Tessellator.
struct TessellatorCallbacks {
    static Tessellator& Of(void* data) { return *static_cast<Tessellator*>(data); }

    static void Begin(GLenum type, void* data) { Of(data).Begin(type); }
    static void Vertex(void* point, void* data) {
        Of(data).Add(*static_cast<const Tessellator::Point*>(point));
    }
    static void End(void* data) { Of(data).End(); }
    // Asking for edge flags makes the tessellator give separate triangles, not fans and strips.
    static void EdgeFlag(GLboolean /*onBoundary*/, void* /*data*/) {}
    static void Error(GLenum /*error*/, void* data) { Of(data).failed_ = true; }

    static void Combine(const GLdouble xyz[3], void* neighbours[4], const GLfloat weights[4],
                        void** point, void* data) {
        const Tessellator::Point& made = Of(data).Combine(xyz, neighbours, weights);
        *point = const_cast<Tessellator::Point*>(&made);
    }

    template <typename Callback>
    static void Set(GLUtesselator* tessellator, GLenum which, Callback* callback) {
        gluTessCallback(tessellator, which, reinterpret_cast<_GLUfuncptr>(callback));
    }

    static void SetAll(GLUtesselator* tessellator, WindingRule rule, bool separateTriangles) {
        Set(tessellator, GLU_TESS_BEGIN_DATA, Begin);
        Set(tessellator, GLU_TESS_VERTEX_DATA, Vertex);
        Set(tessellator, GLU_TESS_END_DATA, End);
        Set(tessellator, GLU_TESS_COMBINE_DATA, Combine);
        Set(tessellator, GLU_TESS_ERROR_DATA, Error);
        if (separateTriangles) Set(tessellator, GLU_TESS_EDGE_FLAG_DATA, EdgeFlag);
        gluTessProperty(tessellator, GLU_TESS_WINDING_RULE,
                        rule == WindingRule::Odd ? GLU_TESS_WINDING_ODD : GLU_TESS_WINDING_NONZERO);
    }
};

Tessellator::Tessellator(WindingRule rule, bool separateTriangles)
    : tessellator_(gluNewTess(), gluDeleteTess) {
    if (tessellator_) TessellatorCallbacks::SetAll(tessellator_.get(), rule, separateTriangles);
}

Tessellator::~Tessellator() = default;

bool Tessellator::Fill(const PlaneContours& contours) {
    triangles_.clear();
    crossings_.clear();
    failed_ = false;
    if (!tessellator_) return false;
    pointCount_ = uint32_t(contours.points.size());
    // One way for all groups, as the tessellator would choose for all of them together. Told it,
    // the tessellator also spares its own search for the plane.
    gluTessNormal(tessellator_.get(), 0, 0, SignedArea(contours) < 0 ? -1 : 1);
    if (contours.ContourCount() == 1) {
        // The one group of a face, which most fills are, without a list for it.
        constexpr size_t kOnly = 0;
        FillGroup(contours, {&kOnly, 1});
    } else {
        for (const std::vector<size_t>& group : GroupApartContours(contours)) {
            FillGroup(contours, group);
        }
    }
    return !failed_;
}

void Tessellator::FillGroup(const PlaneContours& contours, std::span<const size_t> group) {
    points_.clear();
    GLUtesselator* tessellator = tessellator_.get();
    gluTessBeginPolygon(tessellator, this);
    for (const size_t contour : group) {
        gluTessBeginContour(tessellator);
        for (size_t i = contours.Begin(contour); i < contours.ends[contour]; ++i) {
            const PlanePoint at = contours.points[i];
            Point& point = points_.emplace_back(Point{{at.x, at.y, 0}, uint32_t(i)});
            gluTessVertex(tessellator, point.xyz, &point);
        }
        gluTessEndContour(tessellator);
    }
    gluTessEndPolygon(tessellator);
}

void Tessellator::Begin(unsigned type) {
    primitive_ = type;
    pending_.clear();
}

void Tessellator::Add(const Point& point) {
    pending_.push_back(point.id);
}

void Tessellator::End() {
    const std::vector<uint32_t>& q = pending_;
    const auto emit = [&](size_t a, size_t b, size_t c) {
        triangles_.push_back({q[a], q[b], q[c]});
    };
    for (size_t i = 1; i + 1 < q.size(); ++i) {
        switch (primitive_) {
            case GL_TRIANGLES:
                if (i % 3 == 1) emit(i - 1, i, i + 1);
                break;
            case GL_TRIANGLE_STRIP:
                // Every second triangle of a strip runs backward.
                i % 2 == 1 ? emit(i - 1, i, i + 1) : emit(i - 1, i + 1, i);
                break;
            case GL_TRIANGLE_FAN: emit(0, i, i + 1); break;
        }
    }
}

const Tessellator::Point& Tessellator::Combine(const double xyz[3], void* const neighbours[4],
                                               const float weights[4]) {
    FillCrossing crossing{.at = {xyz[0], xyz[1]}};
    for (size_t k = 0; k < 4; ++k) {
        const auto* neighbour = static_cast<const Point*>(neighbours[k]);
        if (!neighbour) continue;
        // Points on one spot, as at the two ends of a bridge to a hole, are one point.
        if (std::equal(xyz, xyz + 3, neighbour->xyz)) return *neighbour;
        crossing.points[k] = neighbour->id;
        crossing.weights[k] = weights[k];
    }
    crossings_.push_back(crossing);
    return points_.emplace_back(
        Point{{xyz[0], xyz[1], xyz[2]}, pointCount_ + uint32_t(crossings_.size() - 1)});
}

}  // namespace voxtrel
