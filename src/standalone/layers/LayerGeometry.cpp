/*
 * Turns a layer's properties at one frame into placements: its matrix to the world, its distance
 * to its point of interest, and the view of the active camera. Property values are read through
 * `PropertyAt`, which falls back on defaults worked out from the composition. Matrices act on row
 * vectors, so the left factor of a product applies first. Positions stay in composition pixels,
 * while directions and distances to a point of interest are measured in square pixels.
 */
#include "standalone/layers/LayerGeometry.h"

#include <algorithm>

#include "foundation/math/Matrix4.h"

namespace voxtrel::standalone {
namespace {

using hostapi::LayerStream;

/// A 50 mm lens on 36 mm film.
double DefaultZoom(const Composition& comp) {
    return comp.size.width * comp.pixelAspect.Value() * 50.0 / 36.0;
}

Numbers DefaultProperty(const Composition& comp, const Layer& layer, LayerStream stream) {
    const double x = comp.size.width / 2.0;
    const double y = comp.size.height / 2.0;
    const bool looks = layer.kind == LayerKind::Camera || layer.kind == LayerKind::Light;
    switch (stream) {
        // Cameras and lights stand back from the plane z = 0 by the default zoom: 1920 square
        // pixels across give 1920 * 50 / 36, so z is about -2666.7.
        case LayerStream::Position: return {x, y, looks ? -DefaultZoom(comp) : 0.0};
        case LayerStream::PointOfInterest: return {x, y, 0.0};
        case LayerStream::Scale: return {100.0, 100.0, 100.0};
        case LayerStream::Color: return {255.0, 255.0, 255.0};
        case LayerStream::Zoom:
        case LayerStream::FocusDistance: return {DefaultZoom(comp)};
        case LayerStream::Aperture: return {25.0};
        case LayerStream::ConeAngle: return {90.0};
        case LayerStream::ConeFeather: return {50.0};
        case LayerStream::BlurLevel:
        case LayerStream::Intensity:
        case LayerStream::ShadowDarkness: return {100.0};
        default: return {};
    }
}

Float3 VectorAt(const Composition& comp, const Layer& layer, LayerStream stream, double frame) {
    // Three numbers are read whatever the stream, so `Numbers` has to allow indexes 0 to 2 even
    // where a default sets fewer.
    const Numbers numbers = PropertyAt(comp, layer, stream, frame);
    return {static_cast<float>(numbers[0]), static_cast<float>(numbers[1]),
            static_cast<float>(numbers[2])};
}

/// Positive angles turn clockwise on the screen.
Matrix4 Rotation(Float3 degrees) {
    return Matrix4::FromEuler(degrees * -kDegreesToRadians);
}

Matrix4 LookAlong(Float3 direction) {
    // A layer that stands on its point of interest has no direction to turn to. `Normalize` also
    // scales the vector in place, which the rows below rely on.
    if (direction.Normalize() == 0.0f) return {};
    Float3 right = Cross(Float3{0, 1, 0}, direction);
    // Straight up or down is parallel to the y axis, and the cross product vanishes; the x axis is
    // still perpendicular to that direction.
    if (right.Normalize() == 0.0f) right = {1, 0, 0};
    return Matrix4().SetRow(0, right).SetRow(1, Cross(direction, right)).SetRow(2, direction);
}

}  // namespace

Numbers PropertyAt(const Composition& comp, const Layer& layer, LayerStream stream, double frame) {
    const auto track = layer.properties.find(stream);
    return track == layer.properties.end() ? DefaultProperty(comp, layer, stream)
                                           : track->second.At(frame);
}

hostapi::Matrix LayerToWorld(const Composition& comp, const Layer& layer, double frame) {
    const auto at = [&](LayerStream stream) { return VectorAt(comp, layer, stream, frame); };
    const Float3 position = at(LayerStream::Position);
    const Float3 angles{at(LayerStream::RotationX).x, at(LayerStream::RotationY).x,
                        at(LayerStream::RotationZ).x};

    // Scale applies first, then the angles, then the orientation. Cameras and lights are turned to
    // their target after these, so their own angles are relative to the line of sight.
    Matrix4 toWorld = Matrix4::Scale(at(LayerStream::Scale) / 100.0f) * Rotation(angles) *
                      Rotation(at(LayerStream::Orientation));
    if (layer.kind == LayerKind::Camera || layer.kind == LayerKind::Light) {
        const Float3 toSquarePixels(static_cast<float>(comp.pixelAspect.Value()), 1, 1);
        // With a pixel aspect of 2, a target 100 pixels to the right is 200 square pixels away,
        // and the direction must be taken from that.
        toWorld *= LookAlong((at(LayerStream::PointOfInterest) - position) * toSquarePixels);
        // Their own space has square pixels, whatever the composition has.
        toWorld *= Matrix4::Scale({1 / toSquarePixels.x, 1, 1});
    }
    // Set last, so that neither the turns nor the change of pixels moves the position.
    toWorld.SetTranslation(position);

    hostapi::Matrix result;
    std::ranges::copy(toWorld.m, result.begin());
    return result;
}

double DistanceToPointOfInterest(const Composition& comp, const Layer& layer, double frame) {
    Float3 reach = VectorAt(comp, layer, LayerStream::PointOfInterest, frame) -
                   VectorAt(comp, layer, LayerStream::Position, frame);
    reach.x *= static_cast<float>(comp.pixelAspect.Value());
    return Length(reach);
}

const Layer* ActiveCamera(const Project& project, double frame) {
    // The first match is the topmost. The result points into `project.layers`, so it lasts only
    // while that container is left unchanged.
    for (const Layer& layer : project.layers) {
        if (layer.kind == LayerKind::Camera && layer.IsActiveAt(frame)) return &layer;
    }
    return nullptr;
}

hostapi::CameraGeometry CameraGeometryAt(const Project& project, double frame) {
    const Layer defaultCamera{.kind = LayerKind::Camera};
    const Layer* active = ActiveCamera(project, frame);
    const Layer& camera = active ? *active : defaultCamera;
    hostapi::Matrix toWorld = LayerToWorld(project.comp, camera, frame);
    // The default camera has the composition's own pixels.
    if (!active) toWorld[0] = 1.0;
    return {toWorld, PropertyAt(project.comp, camera, LayerStream::Zoom, frame)[0],
            project.comp.size};
}

}  // namespace voxtrel::standalone
