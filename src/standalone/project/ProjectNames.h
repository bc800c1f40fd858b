/*
 * Gives the words and the property table that translate between a project's JSON and its
 * enumerations. The name arrays are indexed by an enumerator's number: reading turns a word into
 * its position, and writing turns the number back into the word, so their order has to follow the
 * enumerations. The property table also serves both ways. The reader walks the rows that fit a
 * layer's kind, while the writer looks up a row by kind and stream.
 */
#pragma once

// The words of a project file that reading and writing share.

#include <string_view>

#include "standalone/project/Project.h"

namespace voxtrel::standalone {

/// By `LayerKind`.
inline constexpr std::string_view kLayerKindNames[] = {"solid", "image",  "text", "mask",
                                                       "null",  "camera", "light"};

/// By `Interpolation`.
inline constexpr std::string_view kInterpolationNames[] = {"linear", "ease", "hold"};

/// By `hostapi::LightType`.
inline constexpr std::string_view kLightTypeNames[] = {"parallel", "spot", "point", "ambient"};

template <typename... Kinds>
constexpr unsigned KindSet(Kinds... kinds) {
    // One bit for each kind: `KindSet(LayerKind::Null, LayerKind::Camera)` is 1<<4 | 1<<5, which
    // is 48. The fold has no value for an empty list, so a call without kinds does not compile.
    return ((1u << static_cast<int>(kinds)) | ...);
}

/// A layer's property that can have keyframes.
struct LayerProperty {
    std::string_view name;
    hostapi::LayerStream stream;
    ValueKind kind;
    unsigned layers;  ///< The kinds of layer that have it.

    constexpr bool BelongsTo(LayerKind layer) const { return layers & KindSet(layer); }
    /// Of its numbers.
    constexpr int Count() const {
        return kind == ValueKind::Triple || kind == ValueKind::Color ? 3 : 1;
    }
};

inline constexpr unsigned kCameras = KindSet(LayerKind::Camera);
inline constexpr unsigned kLights = KindSet(LayerKind::Light);
inline constexpr unsigned kPlaced = kCameras | kLights | KindSet(LayerKind::Null);
// Unlike the other sets, this one reaches into the layers with pixels, whose colour is a property
// with keyframes like that of a light.
inline constexpr unsigned kColored =
    kLights | KindSet(LayerKind::Solid, LayerKind::Text, LayerKind::Mask);

// Each stream has a single row, and `FindLayerProperty` relies on it by returning the first match.
// A property that is added here is read and written without further code.
inline constexpr LayerProperty kLayerProperties[] = {
    {"position", hostapi::LayerStream::Position, ValueKind::Triple, kPlaced},
    {"point_of_interest", hostapi::LayerStream::PointOfInterest, ValueKind::Triple,
     kCameras | kLights},
    {"scale", hostapi::LayerStream::Scale, ValueKind::Triple, KindSet(LayerKind::Null)},
    {"orientation", hostapi::LayerStream::Orientation, ValueKind::Triple, kPlaced},
    {"rotation_x", hostapi::LayerStream::RotationX, ValueKind::Number, kPlaced},
    {"rotation_y", hostapi::LayerStream::RotationY, ValueKind::Number, kPlaced},
    {"rotation_z", hostapi::LayerStream::RotationZ, ValueKind::Number, kPlaced},
    {"zoom", hostapi::LayerStream::Zoom, ValueKind::Number, kCameras},
    {"depth_of_field", hostapi::LayerStream::DepthOfField, ValueKind::Switch, kCameras},
    {"focus_distance", hostapi::LayerStream::FocusDistance, ValueKind::Number, kCameras},
    {"aperture", hostapi::LayerStream::Aperture, ValueKind::Number, kCameras},
    {"blur_level", hostapi::LayerStream::BlurLevel, ValueKind::Number, kCameras},
    {"color", hostapi::LayerStream::Color, ValueKind::Color, kColored},
    {"intensity", hostapi::LayerStream::Intensity, ValueKind::Number, kLights},
    {"cone_angle", hostapi::LayerStream::ConeAngle, ValueKind::Number, kLights},
    {"cone_feather", hostapi::LayerStream::ConeFeather, ValueKind::Number, kLights},
    {"casts_shadows", hostapi::LayerStream::CastsShadows, ValueKind::Switch, kLights},
    {"shadow_darkness", hostapi::LayerStream::ShadowDarkness, ValueKind::Number, kLights},
    {"shadow_diffusion", hostapi::LayerStream::ShadowDiffusion, ValueKind::Number, kLights},
};

/// Null when layers of that kind have no such property.
constexpr const LayerProperty* FindLayerProperty(LayerKind kind, hostapi::LayerStream stream) {
    for (const LayerProperty& property : kLayerProperties) {
        if (property.stream == stream && property.BelongsTo(kind)) return &property;
    }
    // The writer takes null as a sign to leave the property out.
    return nullptr;
}

}  // namespace voxtrel::standalone
