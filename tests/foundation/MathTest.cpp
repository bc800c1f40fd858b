/*
 * Checks matrices and quaternions against each other and against the basic rotations. Vectors are
 * rows here: the left factor of a product applies first, and row 2 is where the z axis goes.
 */
#include <gmock/gmock.h>

#include "foundation/math/Quaternion.h"
#include "support/MathMatchers.h"

namespace voxtrel {
namespace {

using test::IsNear;

// Three different angles, so swapped axes show.
constexpr Float3 kAngles{0.3f, -0.5f, 0.7f};

TEST(Matrix4, InvertsAndLeavesTheSingularAlone) {
    Matrix4 projection;
    projection.SetPerspective(0.4f, 0.75f, 1, 10);
    const Matrix4 matrix =
        Matrix4::FromEuler(kAngles) * Matrix4::Translation({1, 2, 3}) * projection;
    EXPECT_THAT(matrix * matrix.Inverse(), IsNear(Matrix4()));
    // A flattened axis cannot be undone, so the result is the identity.
    EXPECT_EQ(Matrix4::Scale({1, 0, 1}).Inverse(), Matrix4());
}

TEST(Matrix4, EveryRotationFormAgreesWithTheBasicRotations) {
    const auto x = Matrix4::RotationX, y = Matrix4::RotationY, z = Matrix4::RotationZ;
    EXPECT_THAT(Quaternion::FromEuler(kAngles).ToMatrix(), IsNear(Matrix4::FromEuler(kAngles)));
    // The first angle turns about y and the second about x; this form multiplies in the reverse
    // order of the one below.
    EXPECT_THAT(Matrix4::FromRotationAngles(kAngles), IsNear(z(0.7f) * x(-0.5f) * y(0.3f)));
    EXPECT_THAT((y(0.3f) * x(-0.5f) * z(0.7f)).GetEulerAngles(), IsNear(kAngles));
}

TEST(Matrix4, DecomposesScaledRotationsAndThePoles) {
    const Matrix4 scaled = Matrix4::Scale({2, 3, 4}) * Matrix4::FromEuler(kAngles);
    EXPECT_THAT(scaled.DecomposeEuler(), IsNear(kAngles));
    for (const float pole : {-KXMath::kHalfPi, KXMath::kHalfPi}) {
        const Matrix4 matrix = Matrix4::FromEuler({0.3f, pole, 0.7f});
        // At a pole the first and third angles turn about the same axis, so many triples fit.
        // Hence the rebuilt matrix is compared, not the angles.
        EXPECT_THAT(Matrix4::FromEuler(matrix.DecomposeEuler()), IsNear(matrix, 1e-3f));
    }
}

TEST(Quaternion, LookRotationTurnsZOntoTheDirection) {
    for (const Float3 direction :
         {Float3(0, 0, 1), Float3(0, 0, -1), Float3(0.6f, 0, -0.8f), Float3(0.48f, 0.6f, 0.64f)}) {
        EXPECT_THAT(Quaternion::LookRotation(direction).ToMatrix().Row(2), IsNear(direction));
    }
    EXPECT_EQ(Quaternion::LookRotation({}), Quaternion());
}

TEST(Quaternion, SlerpTakesTheShorterArcAtEvenSpeed) {
    const Quaternion q = Quaternion::FromEuler({0, 0, 2});
    // The negated quaternion is the same rotation of 2 radians. Without flipping its sign, the
    // path would run the long way round and give about -1.07 instead of 0.25 * 2 = 0.5.
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_THAT(Quaternion().Slerp(negated, 0.25f).ToMatrix(), IsNear(Matrix4::RotationZ(0.5f)));
}

}  // namespace
}  // namespace voxtrel
