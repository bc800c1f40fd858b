#pragma once

#include <cstdint>

namespace voxtrel {

/// What a material program writes. Colours are linear light.
enum class MaterialPass : int32_t {
    None = 0,
    Composite = 1,
    Draft = 2,
    /// Two outputs: (world normal, 1 / view depth) and (object id, view position).
    Property = 3,
    GlowProperty = 4,
    ShadowMap = 5,
    /// Draws to the six layers of a cube map, through `ShaderState::cubeViewMatrix`.
    CubeShadowMap = 6,
    AmbientOcclusion = 7,
    Shadows = 8,
    /// Is never drawn; it lends its sources to a physical material's four terms.
    PhysicalTerm = 9,
    Diffuse = 10,
    Specular = 11,
    Normals = 12,
    Depth = 13,
    DynamicReflection = 14,
    Reflection = 15,
    Refraction = 16,
    Illumination = 17,
    Lighting = 18,
    SubSurface = 19,
    Focus = 20,
    WorldPosition = 21,
    Shading = 22,
};

inline constexpr int kMaterialPassCount = 22;

/// Names one material program.
struct ProgramKey {
    MaterialPass pass = MaterialPass::None;
    bool wireframe = false;
    bool physical = false;
    bool shadows = true;  ///< Without them, no light may have a shadow id.

    constexpr uint32_t Bits() const {
        return uint32_t(pass) | wireframe << 6 | physical << 7 | shadows << 8;
    }
};

/// Where the material programs look for their textures. All are 2D unless noted.
enum MaterialTextureUnit : int {
    kDiffuseUnit = 0,
    kNormalUnit = 1,
    kSpecularUnit = 2,
    kOcclusionUnit = 3,
    kEmissiveUnit = 4,
    kReflectUnit = 5,
    kEnvironmentUnit = 6,
    kShadowMapUnit = 7,  ///< 2D array.
    kShadowRayUnit = 8,  ///< 2D array.
    kDynamicReflectUnit = 9,
    kDynamicReflectCubeUnit = 10,  ///< Cube map.
    kIblUnit = 11,                 ///< Cube map.
    kShadowCubeUnit = 12,          ///< Array: the six faces of each point light's cube.
    kAmbientOcclusionUnit = 16,
};

/// Where they look for their uniform blocks.
enum MaterialBlockBinding : uint32_t {
    kTransformMatricesBinding = 0,
    kLightsBinding = 1,
    kRenderPropertiesBinding = 2,
    kShaderStateBinding = 3,
    kModelPropertiesBinding = 4,
    kMaterialPropertiesBinding = 5,
};

}  // namespace voxtrel
