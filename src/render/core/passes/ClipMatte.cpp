/*
 * Draws a source texture into a target through a matte bounded by a plane in the scene. The
 * plane's normal and the share of the matte left when it faces away are worked out here once per
 * draw, and the shader applies them with the sample's position texture.
 */
#include "render/core/passes/ClipMatte.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/Quaternion.h"
#include "render/gl/ActiveProgram.h"

namespace voxtrel {
namespace {

// Keeps the divisor in Visibility above zero when the fade is 0.
constexpr float kMinFade = 0.001f;

// Elements 12 to 14 hold the translation, which would shift a direction passed through
// TransformPoint.
Matrix4 WithoutTranslation(Matrix4 matrix) {
    matrix.m[12] = matrix.m[13] = matrix.m[14] = 0.0f;
    return matrix;
}

Float3 PlaneNormal(const WorldPositionBlock& matte, const Matrix4& view) {
    const Quaternion rotation = Quaternion::FromEuler({-matte.rotationX, -matte.rotationY, 0.0f});
    Float3 normal = rotation.ToMatrix().TransformPoint({0.0f, 0.0f, 1.0f});
    normal.Normalize();
    return matte.faceCamera ? WithoutTranslation(view).TransformPoint(normal) : normal;
}

/// What is left of the matte as the plane turns its back. `facing` is the cosine of the angle
/// between its normal and the view.
float Visibility(const WorldPositionBlock& matte, float facing) {
    if (!matte.invisibleFromBack) return 1.0f;
    // With no offset and a fade of 0.5, a facing of -0.1 gives acos(0.9), about 0.451, and 0.451 /
    // 0.501 leaves about 0.1 of the matte. The clamp keeps the argument within what acos accepts.
    const float angle =
        std::acos(std::clamp(facing + 1.0f + matte.invisibilityOffset, -1.0f, 1.0f));
    const float faded = std::clamp(angle / (matte.invisibilityFade + kMinFade), 0.0f, 1.0f);
    return matte.invertMatte ? faded : 1.0f - faded;
}

}  // namespace

void DrawClipMatte(const PassContext& pass, const GLTexture& source, const ColorTarget& result) {
    const WorldPositionBlock& matte = pass.frame.worldPosition;
    const Float3 viewDirection =
        WithoutTranslation(pass.frame.view).TransformPoint({0.0f, 0.0f, -1.0f});
    Float3 normal = PlaneNormal(matte, pass.frame.view);
    // Flipped before Visibility is called, so the cosine passed on is not negative, and with an
    // offset of 0 or more the matte does not fade.
    if (matte.invertFromBack && Dot(viewDirection, normal) < 0.0f) normal = -normal;

    const ActiveProgram program(pass.programs.matte);
    program.Set("inverseView", pass.frame.view.Inverse());
    program.Set("mode", matte.show);
    program.Set("doubleSided", matte.featherBothSides);
    program.Set("invert", matte.invertMatte);
    program.Set("clipVal", Visibility(matte, Dot(viewDirection, normal)));
    program.Set("position", matte.position);
    program.Set("direction", normal);
    program.Set("feather", matte.feather);
    program.Set("thickness", matte.expansion);
    program.Set("gamma", matte.gamma);
    pass.DrawInto(result, {source, pass.targets.idAndPosition.texture});
}

}  // namespace voxtrel
