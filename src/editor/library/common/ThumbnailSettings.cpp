/*
 * Builds the settings for the library's renders in two ways. The thumbnail functions start from
 * fixed values and light the subject with the scene's thumbnail environment. The preset functions
 * copy the preview's current settings and take the scene's own environment, so the result follows
 * what the artist has set up.
 */
#include "editor/library/common/ThumbnailSettings.h"

#include "editor/context/panes/PreviewPane.h"

namespace voxtrel {
namespace {

constexpr uint32_t kTransparent = 0, kOpaqueBlack = 0xFF000000;

/// From here the ball just fits into the ring that marks a hovered material.
constexpr float kBallDistance = 2.32f;
constexpr float kBallFieldOfView = 15;

constexpr float kModelDistance = 3.5f;
constexpr Float3 kModelAngles(-45, -45, 0);  // Radians.

// Works on its own copy, so the caller's settings keep their overlays.
PreviewSettings WithoutOverlays(PreviewSettings settings) {
    settings.showInfo = false;
    settings.grid = false;
    settings.gizmos = false;
    settings.boundingBoxes = false;
    return settings;
}

}  // namespace

PreviewSettings GetMaterialThumbnailSettings(const Scene& scene) {
    return WithoutOverlays({.distance = kBallDistance,
                            .fieldOfView = kBallFieldOfView,
                            .backgroundColor = kTransparent,
                            .reflections = false,
                            .environment = scene.GetThumbnailEnvironment()});
}

PreviewSettings GetModelThumbnailSettings(const Scene& scene) {
    // Members not named here, such as the field of view, keep the defaults of `PreviewSettings`.
    return WithoutOverlays({.cameraRotation = Quaternion::FromEuler(kModelAngles),
                            .distance = kModelDistance,
                            .backgroundColor = kOpaqueBlack,
                            .environment = scene.GetThumbnailEnvironment()});
}

PreviewSettings GetBevelPresetSettings(EditorContext& editor) {
    PreviewSettings settings = editor.GetPreview().GetPreviewState().settings;
    settings.environment = editor.GetScene().environment;
    // Presenting and picking belong to the live preview, so the copy drops both requests.
    settings.present = false;
    settings.pickRequest = false;
    return settings;
}

PreviewSettings GetModelPresetSettings(EditorContext& editor) {
    return WithoutOverlays(GetBevelPresetSettings(editor));
}

}  // namespace voxtrel
