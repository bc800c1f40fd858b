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
    return ((1u << static_cast<int>(kinds)) | ...);
}

/// A layer's property that can have keyframes.
struct LayerProperty {
    std::string_view name;
    hostapi::LayerStream stream;
    int count;  ///< Of its numbers.
    unsigned kinds;

    constexpr bool BelongsTo(LayerKind kind) const { return kinds & KindSet(kind); }
};

inline constexpr unsigned kCameras = KindSet(LayerKind::Camera);
inline constexpr unsigned kLights = KindSet(LayerKind::Light);
inline constexpr unsigned kPlaced = kCameras | kLights | KindSet(LayerKind::Null);
inline constexpr unsigned kColored =
    kLights | KindSet(LayerKind::Solid, LayerKind::Text, LayerKind::Mask);

inline constexpr LayerProperty kLayerProperties[] = {
    {"position", hostapi::LayerStream::Position, 3, kPlaced},
    {"point_of_interest", hostapi::LayerStream::PointOfInterest, 3, kCameras | kLights},
    {"scale", hostapi::LayerStream::Scale, 3, KindSet(LayerKind::Null)},
    {"orientation", hostapi::LayerStream::Orientation, 3, kPlaced},
    {"rotation_x", hostapi::LayerStream::RotationX, 1, kPlaced},
    {"rotation_y", hostapi::LayerStream::RotationY, 1, kPlaced},
    {"rotation_z", hostapi::LayerStream::RotationZ, 1, kPlaced},
    {"zoom", hostapi::LayerStream::Zoom, 1, kCameras},
    {"depth_of_field", hostapi::LayerStream::DepthOfField, 1, kCameras},
    {"focus_distance", hostapi::LayerStream::FocusDistance, 1, kCameras},
    {"aperture", hostapi::LayerStream::Aperture, 1, kCameras},
    {"blur_level", hostapi::LayerStream::BlurLevel, 1, kCameras},
    {"color", hostapi::LayerStream::Color, 3, kColored},
    {"intensity", hostapi::LayerStream::Intensity, 1, kLights},
    {"cone_angle", hostapi::LayerStream::ConeAngle, 1, kLights},
    {"cone_feather", hostapi::LayerStream::ConeFeather, 1, kLights},
    {"casts_shadows", hostapi::LayerStream::CastsShadows, 1, kLights},
    {"shadow_darkness", hostapi::LayerStream::ShadowDarkness, 1, kLights},
    {"shadow_diffusion", hostapi::LayerStream::ShadowDiffusion, 1, kLights},
};

/// Null when layers of that kind have no such property.
constexpr const LayerProperty* FindLayerProperty(LayerKind kind, hostapi::LayerStream stream) {
    for (const LayerProperty& property : kLayerProperties) {
        if (property.stream == stream && property.BelongsTo(kind)) return &property;
    }
    return nullptr;
}

}  // namespace voxtrel::standalone
