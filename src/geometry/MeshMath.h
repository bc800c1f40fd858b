#pragma once

#include <algorithm>
#include <cmath>

#include "geometry/ModelVertex.h"

namespace voxtrel {

/// The angle between two unit vectors, whose dot product rounding can push beyond 1.
inline float AngleBetween(Float3 a, Float3 b) {
    return std::acos(std::clamp(Dot(a, b), -1.0f, 1.0f));
}

/// A triangle's unit normal; zero when it has no area. The edges are normalised first, so that the
/// product of a tiny triangle's does not underflow.
inline Float3 FaceNormal(const VertexArray& vertices, const Triangle& triangle) {
    const Float3& origin = vertices[triangle[0]].position;
    return Normalized(Cross(Normalized(vertices[triangle[1]].position - origin),
                            Normalized(vertices[triangle[2]].position - origin)));
}

/// `part / whole`, and 0 where a shape is flat and there is no whole.
template <class T>
T Fraction(T part, T whole) {
    return whole == 0 ? 0 : part / whole;
}

/// Corners are numbered through a triangle list: corner c is corner c % 3 of triangle c / 3.
inline int32_t VertexOfCorner(const TriangleList& triangles, size_t corner) {
    return triangles[corner / 3][corner % 3];
}

}  // namespace voxtrel
