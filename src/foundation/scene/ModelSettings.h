#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/records/ExtrusionSettings.h"
#include "foundation/records/OutlineShape.h"
#include "foundation/records/ParametricSettings.h"
#include "foundation/records/TextureMapping.h"
#include "foundation/scene/MaterialSettings.h"
#include "foundation/scene/SceneMesh.h"

namespace voxtrel {

inline constexpr int kRenderGroupCount = 5;
inline constexpr int kCustomPathCount = 15;
/// Between faces that meet at a sharper angle, in degrees, automatic normals keep an edge.
inline constexpr float kDefaultNormalThreshold = 35;
/// Each level splits every triangle in four.
inline constexpr int32_t kMaxSubdivisionLevel = 6;

enum class SourceType : int32_t {
    DefaultModel,
    LibraryFile,
    ImportedFile,
    LayerExtrusion,  ///< Of a host layer's text or masks.
    UnitPlane,
    Sequence,  ///< Numbered model files, one a frame.
    Parametric,
    FileExtrusion,  ///< Of a PDF or Illustrator file.
    GroupFolder,
};

/// The types whose path names a model file or a pack member.
constexpr bool IsModelFileType(SourceType type) {
    return type == SourceType::LibraryFile || type == SourceType::ImportedFile ||
           type == SourceType::Sequence;
}

enum class Alignment : int32_t { ModelCenter, FromModel, Top, Bottom, Front, Back, Left, Right };
enum class ReflectMode : int32_t { Default, MirrorSurface, Spherical, Environment };
enum class MirrorClip : int32_t { Off, AbovePlane, BelowPlane };
enum class NormalsMode : int32_t { FromModel, Auto, Dynamic };

/// An emitter is not drawn: its vertices carry the particles of the "3D Object" shape.
enum class EmitterRole : int32_t { Drawn, Emitter };

/// What an import takes over from a model file. The editor's preferences store these 24 bytes.
struct ImportOptions {
    bool autoNormals = false;
    bool invertNormals = false;
    bool loadMaterials = true;
    bool diffuseColor = true;
    bool specularColor = true;
    bool specularCoefficient = true;
    bool otherMaterialValues = true;  ///< Has no control.
    bool opacity = false;
    bool diffuseMap = true;
    bool specularMap = true;
    bool bumpMap = true;
    bool reflectionMap = true;
    bool askBeforeImport = true;  ///< Has no control.
    bool loadAnimation = true;
    bool bumpIsNormalMap = false;
    bool reserved = false;
    ShaderType shaderType = ShaderType::Physical;
    Alignment alignment = Alignment::ModelCenter;

    bool operator==(const ImportOptions&) const = default;
};
static_assert(sizeof(ImportOptions) == 24);

/// Everything about one item of the scene that the artist sets: a plain value.
struct ModelSettings : Placement {
    explicit ModelSettings(SourceType type) : sourceType(type) {
        if (type == SourceType::Parametric) alignment = Alignment::FromModel;
        if (IsExtrusion()) textureMapping = TextureMapping::BoxPreserveAspect;
    }

    bool IsGroupFolder() const { return sourceType == SourceType::GroupFolder; }
    bool IsModelFile() const { return IsModelFileType(sourceType); }
    bool HasStoredOutline() const { return outline != OutlineShape{}; }
    bool IsExtrusion() const {
        return sourceType == SourceType::LayerExtrusion || sourceType == SourceType::FileExtrusion;
    }

    // Where the geometry comes from.
    SourceType sourceType;
    std::string path;  ///< Usually relative to the library.
    std::string name;
    ParametricSettings parametric;
    ExtrusionSettings extrusion;
    OutlineShape outline;         ///< Of a `FileExtrusion`.
    ImportOptions importOptions;  ///< Not stored.

    // How it is prepared.
    bool normalizeSize = false;
    Alignment alignment = Alignment::ModelCenter;
    std::array<bool, 3> flip{};
    TextureMapping textureMapping = TextureMapping::UV;
    UvTransform uv;
    NormalsMode normals = NormalsMode::FromModel;
    float normalThreshold = kDefaultNormalThreshold;  ///< Degrees.
    bool invertNormals = false;
    int32_t subdivisionLevel = 0;  ///< 0 to kMaxSubdivisionLevel.
    int32_t edgeMode = 0;          ///< 0 disconnected, 1 connected; streams may also hold 2.
    bool optimizeMesh = false;

    // Sequences and keyframes.
    int32_t frameCount = 1;
    float startFrame = 1;
    float endFrame = 1;
    float frameOffset = 0;
    float playbackSpeed = 1;
    bool hasNodes = false;
    bool hasAnimation = false;

    // Reflections.
    ReflectMode reflectMode = ReflectMode::Default;
    bool disableEnvironment = false;
    bool renderSelf = false;
    Float3 reflectOffset;
    Float2 reflectRotation;  ///< Degrees about x and z.
    MirrorClip mirrorClip = MirrorClip::Off;

    // How it is drawn.
    bool enabled = true;
    std::array<bool, kRenderGroupCount> renderGroups{true};
    EmitterRole emitterRole = EmitterRole::Drawn;
    bool enableDeformation = true;
    bool enableMultiObject = true;
    std::array<bool, 3> symmetry{};  ///< The axes on which a group folder is mirrored.
    bool expanded = false;           ///< In the scene tree.

    bool operator==(const ModelSettings&) const = default;
};

}  // namespace voxtrel
