#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "foundation/math/Quaternion.h"
#include "foundation/records/RenderBlocks.h"
#include "foundation/records/SceneLight.h"

namespace voxtrel {

/// What a render shows. Both Z-depth choices of the "Show" popup are `ZDepth`.
enum class OutputPass : int32_t {
    Composite = 1,
    ZDepth,
    Normals,
    AmbientOcclusion,
    Diffuse,
    Specular,
    Refraction,
    Reflection,
    Lighting,
    Illumination,
    Focus,
    Glow,
    WorldPosition,
    Shadows,
    Subsurface,
    Shading,
    BlendMode,
    Wireframe,
    DynamicReflection,
};

/// The "DOF Mode" popup.
enum class DofMode : int32_t {
    PreviewBlur = 1,
    ContinuousBlur,
    PixelBlur,
    MultiPass,
    FocusIndicator
};

/// The depth-of-field step that the renderer runs on a sample.
enum class DofPass : int32_t {
    None = 0,
    PreviewBlur = 1,
    ContinuousBlur = 2,
    GpuPixelBlur = 3,
    CpuPixelBlur = 4,
    FocusIndicator = 6,
};

enum class DofSwitch : int32_t { CompSettings = 1, Off = 2 };
enum class RenderOrder : int32_t { Fixed = 0, DepthSorted = 1 };
enum class PolygonMode : int32_t { Normal = 0, Wireframe = 1, PointCloud = 2 };
enum class RayTransparency : int32_t { Sample = 1, Opaque = 2, Translucent = 3 };
enum class PreviewViewKind : int32_t { Perspective = 0, Top, Bottom, Left, Right, Front, Back };
enum class TransformTool : int32_t { None = 0, Move = 1, Rotate = 2, Scale = 3 };

/// A selection box of the Scene Setup preview.
struct PreviewBox {
    enum class Kind : int32_t { Skip = 0, WorldSpace = 1, OwnSpace = 2 };

    Kind kind = Kind::Skip;
    Float3 min;
    Float3 max;
    Matrix4 matrix;                  ///< Places a box given in its own space.
    std::array<uint8_t, 4> color{};  ///< Red, green, blue, alpha.
};

/// Shows, in the Scene Setup preview, where a dynamic reflection is taken from.
struct PreviewMarker {
    enum class Type : int32_t { MirrorSurface = 1, Spherical = 2 };

    Type type = Type::MirrorSurface;
    Matrix4 placement;
};

/// The part of a request that is plain memory, which the render server receives.
/// Whatever its maker does not set is zero.
struct RenderSettings {
    CameraBlock camera;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;

    int32_t subFrames = 0;
    float shutter = 0.0f;  ///< The fraction of a frame that the sub-frames span.

    DofPass dofPass = DofPass::None;
    int32_t samples = 0;  ///< Lens positions for each sub-frame.
    DofSwitch depthOfField{};
    int32_t dofQuality = 0;  ///< 1 (low) to 4 (ultra).
    DofMode dofMode{};
    float dofMaxRadius = 0.0f;
    float dofSpread = 0.0f;
    float dofRadiusMultiplier = 0.0f;
    int32_t dofPreviewSamples = 0;
    float dofDepthThreshold = 0.0f;
    Matrix4 lensView;
    Matrix4 lensProjection;

    bool draft = false;
    RenderOrder renderOrder = RenderOrder::Fixed;
    Quaternion environmentRotation;
    float lightFalloff = 0.0f;
    PolygonMode polygonMode = PolygonMode::Normal;
    int32_t blendLayerMode = 0;  ///< 0 draws the Add and Screen materials as layers of their own.
    bool enhancedMultisampling = false;
    bool compressTextures = false;
    float wireframeWidth = 0.0f;
    float pointSize = 0.0f;
    Float4 passBackground;
    float gamma = 0.0f;
    float textureGamma = 0.0f;
    float highlightCompression = 0.0f;
    float specularCompression = 0.0f;
    bool environmentInBackground = false;

    // Set only by the Scene Setup preview.
    PreviewViewKind previewView = PreviewViewKind::Perspective;
    bool previewTextures = false;
    bool showHiddenMaterials = false;
    bool grid = false;
    Matrix4 gridMatrix;
    TransformTool activeTool = TransformTool::None;
    std::array<int32_t, 3> highlightedHandles{};
    bool gizmo = false;  ///< Draws the tool's gizmo, or the pivot cross when there is no tool.
    bool anchorMode = false;
    Matrix4 selectionMatrix;
    bool blackDiffuseDefault = false;  ///< An untextured diffuse channel is black, not white.

    int32_t multisampleCount = 0;
    int32_t fxaaSmoothing = 0;  ///< The number of passes.
    int32_t supersampling = 0;  ///< 1 to 4, for 1, 2, 4 or 8 tiles a side.
    bool equirectangular = false;
    OutputPass outputPass{};
    float zDepthStart = 0.0f;
    float zDepthEnd = 0.0f;
    bool zDepthClamp = false;
    bool subsamplePostEffects = false;
    RayTransparency rayTransparency{};
    int32_t transparencySamples = 0;
    bool rayTracerFlag = false;

    RequestBlock requestBlock;
    AmbientOcclusionBlock ambientOcclusion;
    ShadowBlock shadow;
    GlowBlock glow;
    bool backgroundGlow = false;
    SubsurfaceBlock subsurface;
    MatteShadowBlock matteShadow;
    WorldPositionBlock worldPosition;
    PassMixer passMixer;
};

static_assert(std::is_trivially_copyable_v<RenderSettings>);

/// One frame's lights, camera, and every render setting that does not belong to a group. The effect
/// builds it from the composition and its parameters, and the Scene Setup preview builds its own.
/// It is copied by value.
struct RenderRequest : RenderSettings {
    std::vector<SceneLight> lights;

    // Set only by the Scene Setup preview.
    bool markers = false;  ///< Draws `previewMarkers`.
    std::vector<PreviewBox> previewBoxes;
    std::vector<PreviewMarker> previewMarkers;
};

}  // namespace voxtrel
