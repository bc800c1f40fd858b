#pragma once

/// The matrices of the cameras that a sample needs beside the request's own.

#include "foundation/math/Matrix4.h"
#include "render/core/ImageLayer.h"
#include "render/gl/GLTextures.h"

namespace voxtrel {

struct RenderSettings;

struct Camera {
    static Camera Of(const RenderSettings& request);

    Matrix4 view;
    Matrix4 projection;
    Float3 eye;
};

/// Looks through one face of a cube map, in OpenGL's order. The world's y points down, so the map
/// is read with y negated.
Matrix4 CubeFaceView(int face, Float3 eye);

/// The same with a quarter turn's projection, a little inside the request's depth range.
Camera CubeFaceCamera(int face, Float3 eye, const RenderSettings& request);

/// Narrows a projection so that the part of the frame under `tile` fills the viewport.
Matrix4 ProjectionOfTile(const Matrix4& projection, const PixelRect& tile, Int2 frameSize);

/// Carries a unit normal through `transform`.
Float3 TransformNormal(const Matrix4& transform, Float3 normal);

/// Mirrors in the plane through `point` with the unit `normal`.
Matrix4 ReflectionInPlane(Float3 point, Float3 normal);

}  // namespace voxtrel
