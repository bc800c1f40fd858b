#include "geometry/extrusion/Tessellation.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <memory>

#include "geometry/extrusion/FillWork.h"

namespace voxtrel {
namespace {

using TessVertex = std::array<GLdouble, 3>;

/// What the callbacks of one tessellation share.
struct TessState {
    /// The contours' points and their crossings. GLU keeps pointers to them until it is done.
    std::deque<TessVertex> vertices;
    GLenum primitiveType = 0;
    std::vector<Float3> primitiveVertices;
    std::vector<Float3> output;
};

void TessBeginCallback(GLenum type, TessState* state) {
    state->primitiveType = type;
    state->primitiveVertices.clear();
}

void TessVertexCallback(const GLdouble* xyz, TessState* state) {
    state->primitiveVertices.push_back(
        {static_cast<float>(xyz[0]), static_cast<float>(xyz[1]), static_cast<float>(xyz[2])});
}

void TessEndCallback(TessState* state) {
    const std::vector<Float3>& q = state->primitiveVertices;
    const auto emit = [&](size_t a, size_t b, size_t c) {
        state->output.insert(state->output.end(), {q[a], q[b], q[c]});
    };
    for (size_t i = 1; i + 1 < q.size(); ++i) {
        switch (state->primitiveType) {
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

void TessCombineCallback(const GLdouble* xyz, void** /*neighbours*/, const GLfloat* /*weights*/,
                         void** vertex, TessState* state) {
    *vertex = state->vertices.emplace_back(TessVertex{xyz[0], xyz[1], xyz[2]}).data();
}

template <typename Callback>
void SetCallback(GLUtesselator* tessellator, GLenum which, Callback* callback) {
    gluTessCallback(tessellator, which, reinterpret_cast<_GLUfuncptr>(callback));
}

}  // namespace

std::vector<Float3> TessellateGroup(std::span<const ContourRecord> records) {
    CheckFillWork(records);
    const std::unique_ptr<GLUtesselator, decltype(&gluDeleteTess)> owner(gluNewTess(),
                                                                         gluDeleteTess);
    GLUtesselator* tessellator = owner.get();
    if (!tessellator) return {};
    SetCallback(tessellator, GLU_TESS_BEGIN_DATA, TessBeginCallback);
    SetCallback(tessellator, GLU_TESS_VERTEX_DATA, TessVertexCallback);
    SetCallback(tessellator, GLU_TESS_END_DATA, TessEndCallback);
    SetCallback(tessellator, GLU_TESS_COMBINE_DATA, TessCombineCallback);
    gluTessProperty(tessellator, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);

    TessState state;
    gluTessBeginPolygon(tessellator, &state);
    for (const ContourRecord& record : records) {
        if (!IsFillable(record)) continue;
        gluTessBeginContour(tessellator);
        for (const Float3 point : record.points) {
            GLdouble* xyz =
                state.vertices.emplace_back(TessVertex{point.x, point.y, point.z}).data();
            gluTessVertex(tessellator, xyz, xyz);
        }
        gluTessEndContour(tessellator);
    }
    gluTessEndPolygon(tessellator);
    return std::move(state.output);
}

std::vector<Float3> TessellateCap(std::span<const ContourRecord> records, float z) {
    const std::vector<Float3> flat = TessellateGroup(records);
    std::vector<Float3> cap;
    cap.reserve(flat.size());
    for (size_t i = 0; i < flat.size(); i += 3) {
        if (Length(Cross(flat[i + 1] - flat[i], flat[i + 2] - flat[i])) == 0.0f) continue;
        for (const Float3 corner : std::span(flat).subspan(i, 3))
            cap.push_back({corner.x, corner.y, z});
    }
    return cap;
}

// All triangles wind alike, but a sliver on its own can seem to run either way.
bool IsClockwise(std::span<const Float3> triangles) {
    double area = 0.0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        area += Cross(triangles[i + 1] - triangles[i], triangles[i + 2] - triangles[i]).z;
    }
    return area < 0.0;
}

void FlipTriangles(std::span<Float3> triangles) {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        std::swap(triangles[i + 1], triangles[i + 2]);
}

}  // namespace voxtrel
