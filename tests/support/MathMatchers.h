/*
 * Lets GoogleMock compare points and matrices within a tolerance and print them, with the printers
 * in KXMath, where argument-dependent lookup finds them.
 */
#pragma once

#include <gmock/gmock.h>

#include <concepts>
#include <ostream>

#include "foundation/math/Matrix4.h"

namespace KXMath {

inline void PrintTo(const Point3<float>& p, std::ostream* out) {
    *out << '(' << p.x << ", " << p.y << ", " << p.z << ')';
}

inline void PrintTo(const Matrix4& matrix, std::ostream* out) {
    *out << testing::PrintToString(matrix.m);
}

}  // namespace KXMath

namespace voxtrel::test {

inline testing::Matcher<Float3> IsNear(Float3 p, float tolerance = 1e-4f) {
    return testing::FieldsAre(testing::FloatNear(p.x, tolerance),
                              testing::FloatNear(p.y, tolerance),
                              testing::FloatNear(p.z, tolerance));
}

// Accepts exactly Matrix4: a braced point such as {1, 2, 3} cannot be deduced here and goes to the
// Float3 overload.
template <std::same_as<Matrix4> Matrix>
testing::Matcher<Matrix4> IsNear(const Matrix& matrix, float tolerance = 1e-4f) {
    return testing::Field(&Matrix4::m, testing::Pointwise(testing::FloatNear(tolerance), matrix.m));
}

}  // namespace voxtrel::test
