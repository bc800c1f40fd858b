#pragma once

#include <array>
#include <cstdint>

#include "foundation/math/Quaternion.h"
#include "foundation/records/RenderRequest.h"
#include "foundation/scene/TextureChannel.h"

namespace voxtrel {

enum class NavigationMode : int32_t { Camera = 0, Selection = 1 };

/// How the Scene Setup preview, or a thumbnail, is to be rendered. Each render job takes a copy.
struct PreviewSettings {
    int32_t lightPreset = 0;  ///< Negative for the last preset.
    Quaternion lightRotation;

    TransformTool tool = TransformTool::Move;
    std::array<int32_t, 3> activeHandles{};  ///< Not 0 for each axis that is being dragged.
    Float3 handleHitPoint;

    // The camera orbits the pivot.
    Quaternion cameraRotation;
    Float3 pivot;
    float distance = 5.0f;
    float fieldOfView = 30.0f;  ///< Degrees to each side of the view's axis.
    bool orthographic = false;
    float nearPlane = 0.01f;
    float farPlane = 2000.0f;

    // Written by UpdateCamera.
    Float3 eyePosition;
    Matrix4 view;
    Matrix4 projection;
    Matrix4 inverseRotation;

    float brightness = 100.0f;              ///< Of the lights, in percent.
    float rigControl = 0.0f;                ///< In percent.
    uint32_t backgroundColor = 0xFF191919;  ///< ARGB.

    bool showInfo = false;
    bool present = false;  ///< The frame is for the preview window, not for a thumbnail.
    bool showAmbientOcclusion = false;
    bool reflections = true;
    bool blackDiffuseDefault = false;
    bool draftTextures = true;
    bool environmentBackground = false;
    bool grid = true;
    bool gizmos = true;
    bool markers = true;
    bool boundingBoxes = true;
    bool showHiddenMaterials = false;
    bool axisLock = false;

    PreviewViewKind currentView = PreviewViewKind::Perspective;
    NavigationMode navigationMode = NavigationMode::Camera;
    int32_t sceneTreeViewMode = 0;
    PolygonMode shading = PolygonMode::Normal;
    int32_t reserved = 0;  ///< Kept with the instance, and read by nothing.

    TextureChannel environment;

    Int2 pickPoint;
    bool pickRequest = false;
    bool pickFlag = false;
    bool materialDrop = false;

    Float3 environmentRotation;  ///< In radians.

    /// Derives the eye position and the three matrices for an image of this size in pixels.
    void UpdateCamera(Float2 size);
};

/// A stored camera of the preview.
struct PreviewView {
    Float3 angles;  ///< Yaw, pitch and roll, in radians.
    Float3 pivot;
    float distance = 5.0f;
};

/// What an effect instance remembers of the Scene Setup preview.
struct PreviewState {
    static constexpr int kViewCount = 7;

    PreviewState();

    Float3 angles;       ///< The camera's yaw, pitch and roll, in radians.
    Float2 lightAngles;  ///< The light rig's yaw and pitch.
    bool showInfo = true;
    std::array<PreviewView, kViewCount> views;  ///< By `PreviewViewKind`.
    PreviewSettings settings;
};

/// The camera rotation for a yaw, a pitch and a roll.
Quaternion PreviewRotation(const Float3& angles);

}  // namespace voxtrel
