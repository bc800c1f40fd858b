/*
 * Helpers for mesh tests: comparisons of vectors that print both values on failure, and a
 * triangle's area vector.
 */
#pragma once

#include <gtest/gtest.h>

#include "geometry/ModelVertex.h"

namespace voxtrel::test {

inline testing::AssertionResult Near(Float3 a, Float3 b, float tolerance = 1e-4f) {
    // A NaN distance fails this comparison, so it counts as not near.
    if (Length(a - b) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << a.x << ", " << a.y << ", " << a.z << " is not " << b.x << ", " << b.y << ", " << b.z;
}

inline testing::AssertionResult Near(Float2 a, Float2 b, float tolerance = 1e-5f) {
    return Near(Float3(a.x, a.y, 0), Float3(b.x, b.y, 0), tolerance);
}

/// Twice the triangle's area, along its normal.
inline Float3 AreaVector(const VertexArray& vertices, const Triangle& triangle) {
    // Swapping two corners flips the result.
    const Float3 origin = vertices[triangle[0]].position;
    return Cross(vertices[triangle[1]].position - origin, vertices[triangle[2]].position - origin);
}

}  // namespace voxtrel::test
