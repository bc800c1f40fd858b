/*
 * Computes camera and transform matrices for cube faces, frame tiles, normals and mirrors. Vectors
 * are rows, so the leftmost factor of a product applies first.
 */
#include "render/scene/Views.h"

#include "foundation/records/RenderRequest.h"

namespace voxtrel {
namespace {

struct CubeFace {
    Float3 forward;
    Float3 up;
};

// The -Y face comes before +Y. Those two take Z as up, since Y would be parallel to forward and
// the cross product would vanish.
constexpr CubeFace kCubeFaces[kCubeFaceCount] = {
    {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, -1, 0}, {0, 0, 1}},
    {{0, 1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
};

constexpr float kCubeNearFactor = 0.1f;
constexpr float kCubeFarFactor = 0.5f;

}  // namespace

Camera Camera::Of(const RenderSettings& request) {
    return {request.camera.view, request.camera.projection, request.camera.eyePosition};
}

Matrix4 CubeFaceView(int face, Float3 eye) {
    const auto& [forward, up] = kCubeFaces[face];
    // Transposing inverts the rotation, whose rows are the camera's axes; it looks along its
    // negative Z.
    return Matrix4::Translation(-eye) *
           Matrix4().SetRow(0, Cross(up, forward)).SetRow(1, up).SetRow(2, -forward).Transposed();
}

Camera CubeFaceCamera(int face, Float3 eye, const RenderSettings& request) {
    Matrix4 projection;
    projection.SetPerspective(kPi / 4, 1, request.nearPlane * kCubeNearFactor,
                              request.farPlane * kCubeFarFactor);
    return {CubeFaceView(face, eye), projection, eye};
}

Matrix4 ProjectionOfTile(const Matrix4& projection, const PixelRect& tile, Int2 frameSize) {
    // In a frame 200 wide, a tile at 100 of width 100 has centre 0.5 and zoom 2, which maps 0..1
    // to -1..1.
    const Float3 centre(float(2 * tile.x + tile.width) / frameSize.x - 1,
                        float(2 * tile.y + tile.height) / frameSize.y - 1, 0);
    const Float3 zoom(float(frameSize.x) / tile.width, float(frameSize.y) / tile.height, 1);
    return projection * Matrix4::Translation(-centre) * Matrix4::Scale(zoom);
}

Float3 TransformNormal(const Matrix4& transform, Float3 normal) {
    // The inverse transpose keeps normals perpendicular under uneven scale.
    return Normalized(transform.Inverse().Transposed().TransformDirection(normal));
}

Matrix4 ReflectionInPlane(Float3 point, Float3 normal) {
    Matrix4 mirror;
    for (int axis = 0; axis < 3; ++axis) {
        mirror.SetRow(axis, mirror.Row(axis) - normal * (2 * normal[axis]));
    }
    // Needs a unit normal. For the plane y = 3 this adds 6, so y = 1 lands on 5.
    return mirror.SetTranslation(normal * (2 * Dot(point, normal)));
}

}  // namespace voxtrel
