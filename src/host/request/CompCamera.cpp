/*
 * Turns the host's camera into the view, projection and lens values that the renderer uses.
 * ReadCameraAndComp first takes the image plane from the host, because both the lens and the
 * projection are worked out from its size. ReadLens runs only if the composition has a camera
 * layer; otherwise fixed lens values stand in. The projection is built last, from the final width
 * and camera type.
 */
#include "host/request/CompCamera.h"

#include <algorithm>
#include <cmath>

#include "hostapi/ProjectSuites.h"
#include "hostapi/StreamSuites.h"

namespace voxtrel {
namespace {

using namespace hostapi;

/// The host's camera looks along its z axis, and OpenGL's against it.
Matrix4 ViewMatrix(const Matrix& cameraToWorld, float compAspect) {
    Matrix4 view = ToMatrix4(cameraToWorld).Inverse();
    // Divides the world's x by the pixel aspect before anything else happens to a point: at an
    // aspect of 2, x = 200 is seen as x = 100.
    view.SetRow(0, view.Row(0) / compAspect);
    return view * Matrix4::Scale({1, 1, -1});
}

Matrix4 ProjectionMatrix(const CameraBlock& camera, float near, float far) {
    const float width = camera.imageWidth;
    const float height = camera.imageHeight;
    // Depth runs from -1 at z = near to 1 at z = -far. With planes of 100 and 900, z = 100 gives
    // (-200 - 800) / 1000 = -1.
    if (camera.orthographic) {
        // It sees from `near` behind the camera.
        return Matrix4::Scale({2 / width, 2 / height, -2 / (far + near)})
            .SetTranslation({0, 0, -(far - near) / (far + near)});
    }
    // Half the horizontal angle of view: a width of 2000 at a distance of 1000 gives 45 degrees.
    const float halfAngle = std::atan2(width / 2, camera.imagePlaneDistance);
    return Matrix4().SetPerspective(halfAngle, height / width, near, far);
}

// Converts the film size to a horizontal one. For an image of 400 by 300, a vertical 24 becomes 32
// and a diagonal 30 becomes 24.
float HorizontalFilmSize(FilmSize film, double width, double height) {
    switch (film.units) {
        case FilmSizeUnits::Vertical: film.size *= width / height; break;
        case FilmSizeUnits::Diagonal: film.size *= width / std::hypot(width, height); break;
        default: break;
    }
    return static_cast<float>(film.size);
}

void ReadLens(CommandContext& context, LayerRef layer, Time time, CameraBlock& camera) {
    const auto read = [&](LayerStream stream) {
        return static_cast<float>(
            context.Suite<StreamSuite>().LayerStreamValue(layer, stream, time)[0]);
    };
    auto& cameras = context.Suite<CameraSuite>();
    camera.orthographic = cameras.Type(layer) == CameraType::Orthographic;
    camera.filmSize =
        HorizontalFilmSize(cameras.Film(layer), camera.imageWidth, camera.imageHeight);
    // The first stream is a switch, and the level is a percentage: 50 is stored as 0.5, and a
    // camera without depth of field gets 0.
    camera.blurLevel = read(LayerStream::DepthOfField) ? read(LayerStream::BlurLevel) / 100 : 0;
    camera.aperture = read(LayerStream::Aperture);
    camera.focusDistance = read(LayerStream::FocusDistance);
    // The zoom is scaled from image to film width, so the film size must be set by now. A zoom of
    // 2000 with a film of 36 and a width of 1000 gives 72.
    camera.focalLength = read(LayerStream::Zoom) * camera.filmSize / camera.imageWidth;
}

}  // namespace

CameraBlock ReadCameraAndComp(CommandContext& context, float nearPlane, float farPlane) {
    const InData& in = context.in;
    auto& project = context.Suite<InterfaceSuite>();
    // Times before the start of the layer are read as time 0.
    const Time time =
        project.ConvertToCompTime(in.instance, {std::max(in.currentTime, 0), in.timeScale});
    const CameraGeometry geometry = project.EffectCameraGeometry(in.instance, time);
    const auto compAspect =
        static_cast<float>(context.Suite<ItemSuite>().PixelAspect(context.CompItem()).Value());

    CameraBlock camera;
    camera.view = ViewMatrix(geometry.cameraToWorld, compAspect);
    // Taken from the finished view, so that the eye shares the aspect correction with the points
    // it is compared to.
    camera.eyePosition = camera.view.Inverse().GetTranslation();
    camera.imagePlaneDistance = static_cast<float>(geometry.imagePlaneDistance);
    camera.imageWidth = static_cast<float>(in.pixelAspect.Value() * geometry.imagePlaneSize.width);
    camera.imageHeight = static_cast<float>(geometry.imagePlaneSize.height);

    if (const LayerRef layer = project.EffectCamera(in.instance, time)) {
        ReadLens(context, layer, time, camera);
    } else {
        camera.imageWidth /= compAspect;
        camera.filmSize = static_cast<float>(kDefaultFilmSize);
        camera.focusDistance = 1.0f;
        camera.focalLength = 1.0f;
    }
    camera.projection = ProjectionMatrix(camera, nearPlane, farPlane);
    return camera;
}

Float2 GetDownsample(const CommandContext& context) {
    return {static_cast<float>(context.in.downsampleX.Value()),
            static_cast<float>(context.in.downsampleY.Value())};
}

Matrix4 ToMatrix4(const Matrix& matrix) {
    Matrix4 result;
    // Entries are copied in order without transposing, so both types have to store their rows
    // alike.
    std::ranges::transform(matrix, result.m.begin(),
                           [](double entry) { return static_cast<float>(entry); });
    return result;
}

}  // namespace voxtrel
