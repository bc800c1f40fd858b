/*
 * Inverts a mesh's four deform frames in turn through one shared matrix, so their order decides
 * which inverse a singular frame inherits.
 */
#include "render/scene/DrawItem.h"

namespace voxtrel {

void MeshDrawState::InvertDeformFrames() {
    // A singular first frame has no predecessor and keeps this value, itself.
    Matrix4 working = deform.deformOrientation;
    const auto invert = [&working](const Matrix4& frame) {
        Matrix4::Invert(frame, working);
        return working;
    };
    deformOrientationInv = invert(deform.deformOrientation);
    bendOrientationInv = invert(deform.bendOrientation);
    taperOrientationInv = invert(deform.taperOrientation);
    twistOrientationInv = invert(deform.twistOrientation);
}

}  // namespace voxtrel
