/*
 * Translates the scene's model and material records into uniform blocks, and uploads them only
 * when needed. The Build functions convert without changing the record; a physical material starts
 * from the Standard values and replaces some of them. The Upload functions work out whether the
 * record's buffer is stale, clear its `changed` flag, and leave the rest to UpdateUniformBuffer,
 * which calls the matching Build function only if it must write. A model can also show the
 * reflection settings of a folder above it, which makes its block depend on another record.
 */
#include "render/materials/PropertyBlocks.h"

#include <algorithm>
#include <utility>

#include "foundation/math/Quaternion.h"
#include "foundation/scene/SceneModel.h"
#include "render/gl/GL.h"
#include "render/materials/BlockValues.h"

namespace voxtrel {
namespace {

using UploadState = SceneMaterial::UploadState;

// The shader adds a pixel of soft edge to every line.
constexpr float kLineEdgeWidth = 0.9f;
// Keeps the division in GetRefractionRatio finite: an index of 0 or below gives a ratio of 1000.
constexpr float kMinRefractionIndex = 0.001f;

float Sign(bool negative) {
    return negative ? -1.0f : 1.0f;
}

/// The model whose dynamic reflection this one shows.
const SceneModel& FindReflectionSource(const SceneModel& model) {
    // Only a model in Default mode looks upward; one with a mode of its own is its own source.
    if (model.reflectMode != ReflectMode::Default) return model;
    for (const SceneModel* folder = model.parent; folder; folder = folder->parent) {
        // The nearest folder in one of these two modes wins; folders in other modes are passed
        // over.
        if (folder->reflectMode == ReflectMode::MirrorSurface ||
            folder->reflectMode == ReflectMode::Spherical) {
            return *folder;
        }
    }
    // UploadModelPropertiesBlock compares addresses to learn whether a folder was found, so this
    // must be the same object and not a copy.
    return model;
}

// The clip, offset and direction come from the source, but `disableEnvironment` stays the model's
// own. An offset of (2, 3, 4) is sent as (2, -3, 4), and with both angles 0 the direction is (0,
// 1, 0).
ModelProperties::DynamicReflection BuildDynamicReflection(const SceneModel& model) {
    const SceneModel& source = FindReflectionSource(model);
    const Float2 angles = source.reflectRotation * kDegreesToRadians;
    const Matrix4 rotation = Quaternion::FromEuler({angles.x, 0, angles.y}).ToMatrix();
    return {
        .clipMirror = int32_t(source.mirrorClip),
        .disableEnvironment = model.disableEnvironment,
        .offset = {source.reflectOffset * Float3(1, -1, 1), 1},
        .reflectDirection = {rotation.TransformPoint({0, 1, 0}), 1},
    };
}

Float4 ToShaderColor(Color8 color, float gamma) {
    // Bytes are scaled to the range 0 to 1 before the gamma step, so 51 enters it as 0.2.
    return ToLinear(Float4(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f),
                    gamma);
}

/// The exponent of the Fresnel term. One that favours the camera's side must be steeper to show.
float GetFresnelExponent(float fresnel, float bias) {
    // Only the sign of `fresnel` chooses the base, and 0 counts as positive: a bias of 0.5 gives
    // 2.5 from 0 upward and 10 below it.
    return (fresnel >= 0 ? 5.0f : 20.0f) * bias;
}

float GetRefractionRatio(float refractionIndex) {
    return 1 / std::max(refractionIndex, kMinRefractionIndex);
}

MaterialProperties::SubSurface BuildSubSurface(const MaterialSettings::Subsurface& subsurface,
                                               float gamma) {
    return {
        .enabled = subsurface.enabled,
        .intensity = subsurface.intensity,
        .diffusion = subsurface.scattering,
        .absorption = subsurface.absorptionRange,
        .absorptionExponent = subsurface.absorptionFalloff,
        .penetrationExponent = subsurface.lightPenetration,
        .color = ToShaderColor(subsurface.color, gamma),
    };
}

MaterialProperties::Normal BuildNormal(const MaterialSettings& material) {
    const TextureChannel& channel = material.Channel(ChannelId::NormalBump);
    const MaterialSettings::NormalMap& map = material.normalMap;
    // Inverting the depth flips both axes, so it cancels an axis's own flip: with `invertX` and
    // `invertDepth` set, `invert` is (1, -1). `simple` needs both an enabled channel and a host
    // layer of 0 or above.
    return {
        .simple = channel.hostLayer >= 0 && channel.enabled,
        .swapXY = map.swapXY,
        .invert = Float2(Sign(map.invertX), Sign(map.invertY)) * Sign(map.invertDepth),
    };
}

MaterialProperties::Wireframe BuildWireframe(const MaterialSettings::Wireframe& wireframe,
                                             float gamma) {
    return {
        .enabled = wireframe.enabled,
        .lineWidth = wireframe.width - kLineEdgeWidth,
        .drawMode = int32_t(wireframe.fill),
        .colorMode = int32_t(wireframe.colorSource),
        .transferMode = int32_t(wireframe.transfer),
        .hasFogInfluence = wireframe.fogInfluence,
        .fresnel = wireframe.fresnel,
        .bias = wireframe.fresnelBias,
        .color = ToShaderColor(wireframe.color, gamma),
    };
}

float GetChannelGamma(const TextureChannel& channel, ChannelId id, float textureGamma) {
    // The first three channels depend on the render's texture gamma; a normal map takes its
    // channel's own value unchanged, and an id not named here is treated as data.
    switch (id) {
        case ChannelId::Diffuse:
        case ChannelId::Illumination:
        case ChannelId::Environment: return GetColorGamma(channel, textureGamma);
        case ChannelId::NormalBump: return channel.gamma;
        default: return GetDataGamma(channel);
    }
}

std::array<ChannelBlock, kSurfaceChannelCount> BuildChannels(const MaterialSettings& material,
                                                             float textureGamma) {
    std::array<ChannelBlock, kSurfaceChannelCount> blocks;
    for (int i = 0; i < kSurfaceChannelCount; ++i) {
        const TextureChannel& channel = material.channels[i];
        // `i` serves both as index and as ChannelId, so `material.channels` must be in that enum's
        // order.
        blocks[i] =
            BuildChannelBlock(channel, GetChannelGamma(channel, ChannelId{i}, textureGamma));
        blocks[i].unmultiply = material.unmultiply;
    }
    return blocks;
}

/// As a Standard material has them.
MaterialProperties BuildStandardProperties(const MaterialSettings& material,
                                           const UploadState& render) {
    const float gamma = render.renderGamma;
    const MaterialSettings::Layer& reflection = material.reflection;
    const MaterialSettings::Layer& refraction = material.refraction;
    const MaterialSettings::Illumination& illumination = material.illumination;
    // Fields without an initialiser here, such as `environmentMultiplier` and
    // `energyConservation`, keep the block's defaults. Some values change scale: a shininess of 50
    // becomes 5, a sharpness from 0 to 1 becomes a size from 1 to 6, and a smoothing of 1 becomes
    // a flat shading of 0. The matte factors are 1 only when both the render and the material ask
    // for them.
    return {
        .diffuseColor = ToShaderColor(material.diffuseColor, gamma),
        .specularColor = ToShaderColor(material.specularColor, gamma),
        .emissiveColor = ToShaderColor(illumination.color, gamma),
        .reflectColor = ToShaderColor(reflection.tint, gamma),
        .refractColor = ToShaderColor(refraction.tint, gamma),
        .diffuseAmount = material.diffuse,
        .ambientAmount = material.ambient,
        .specularAmount = material.specular,
        .emissiveAmount = illumination.intensity,
        .specularShininess = material.specularShininess * 0.1f,
        .specularSize = material.specularSharpness * 5 + 1,
        .flatShading = 1 - material.smoothing,
        .opacity = material.forceOpacity,
        .matteShadow = float(render.matte && material.matteShadow),
        .matteReflection = float(render.matte && material.matteReflection),
        .matteUseDiffuseAlpha = float(render.matte && material.matteAlpha),
        .twoSided = float(material.twoSidedLighting),
        .reflectAmount = reflection.intensity,
        .refractAmount = refraction.intensity,
        .refractDistortion = GetRefractionRatio(material.refractionIndex),
        .reflectSpecularInfluence = float(reflection.affectedBySpecularMap),
        .refractSpecularInfluence = float(refraction.affectedBySpecularMap),
        .reflectFresnel = reflection.fresnel,
        .refractFresnel = refraction.fresnel,
        .reflectBias = GetFresnelExponent(reflection.fresnel, reflection.fresnelBias),
        .refractBias = GetFresnelExponent(refraction.fresnel, refraction.fresnelBias),
        .reflectMode = int32_t(reflection.blend),
        .refractMode = int32_t(refraction.blend),
        .emissiveFresnel = illumination.fresnel,
        .emissiveBias = GetFresnelExponent(illumination.fresnel, illumination.fresnelBias),
        .emissiveDiffuse = float(illumination.useDiffuseColor),
        .ambientOcclusionAmount = material.aoMode == MaterialAoMode::Ignore ? 0 : material.aoAmount,
        .glowAmount = material.glowAmount,
        .environmentDirection = material.environmentDirection,
        .alphaThreshold = material.alphaThreshold,
        .receiveShadow = material.receiveShadow,
        .ignoreIbl = material.ignoreImageLighting,
        .subSurface = BuildSubSurface(material.subsurface, gamma),
        .normal = BuildNormal(material),
        .wireframe = BuildWireframe(material.wireframe, gamma),
        .channels = BuildChannels(material, render.textureGamma),
    };
}

// Overwrites fields that BuildStandardProperties has filled, so it has to run second. What it does
// not name, such as the emissive, wireframe and channel values, stays as the Standard set gave it.
void ApplyPhysicalSet(const MaterialSettings::Physical& physical, float gamma,
                      MaterialProperties& block) {
    block.diffuseColor = ToShaderColor(physical.diffuseColor, gamma);
    block.reflectColor = ToShaderColor(physical.reflectivityColor, gamma);
    block.refractColor = ToShaderColor(physical.refractionColor, gamma);
    block.diffuseAmount = physical.diffuse;
    block.ambientAmount = physical.ambient;
    block.specularAmount = physical.specularMultiplier;
    // Goes in as it is, whereas the Standard shininess in the same field is scaled by 0.1.
    block.specularShininess = physical.glossiness;
    block.environmentMultiplier = physical.environmentMultiplier;
    block.reflectAmount = physical.reflectivity;
    block.refractAmount = physical.refraction;
    block.refractDistortion = GetRefractionRatio(physical.refractionIndex);
    block.refractSpecularInfluence = float(physical.reflectivityMapAffectsRefraction);
    block.energyConservation = physical.energyConservation;
}

/// Uploads what `build` returns, unless the slot has a buffer and that is not stale.
template <class Build>
uint32_t UpdateUniformBuffer(UniformBufferSlot& slot, bool stale,
                             const std::shared_ptr<DeferredDeleteList>& deletes, Build build) {
    GLuint buffer = slot.NameFor(deletes);
    // A missing buffer is filled even if `stale` is false. `build` runs only past this line, so an
    // unchanged record costs no conversion.
    if (buffer != 0 && !stale) return buffer;
    if (buffer == 0) {
        glGenBuffers(1, &buffer);
        slot.Reset(buffer, deletes);
    }
    const auto block = build();
    glBindBuffer(GL_UNIFORM_BUFFER, buffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof block, &block, GL_STATIC_DRAW);
    return buffer;
}

}  // namespace

ModelProperties BuildModelProperties(const SceneModel& model) {
    // `flipNormal` is the product of these three: flipping X and Y gives 1, while flipping one
    // axis or all three gives -1, the cases in which mirroring reverses a triangle's winding.
    const Float3 flip(Sign(model.flip[0]), Sign(model.flip[1]), Sign(model.flip[2]));
    return {
        .modelFlip = {flip, 1},
        .uvRepeat = model.uv.repeat,
        .uvOffset = model.uv.offset,
        .normalInvert = Sign(model.invertNormals),
        .flipNormal = flip.x * flip.y * flip.z,
        .dynamicReflection = BuildDynamicReflection(model),
    };
}

MaterialProperties BuildMaterialProperties(const MaterialSettings& material,
                                           const UploadState& render) {
    MaterialProperties block = BuildStandardProperties(material, render);
    if (material.shaderType == ShaderType::Physical) {
        ApplyPhysicalSet(material.physical, render.renderGamma, block);
    }
    return block;
}

// The exchange stands left of `||`, so the flag is cleared whichever side decides. A model that
// borrows a folder's reflection is uploaded on each call.
uint32_t UploadModelPropertiesBlock(SceneModel& model,
                                    const std::shared_ptr<DeferredDeleteList>& deletes) {
    // Nothing tells a model when the folder whose reflection it shows has changed.
    const bool stale =
        std::exchange(model.changed, false) || &FindReflectionSource(model) != &model;
    return UpdateUniformBuffer(model.uniformBuffer, stale, deletes,
                               [&] { return BuildModelProperties(model); });
}

uint32_t UploadMaterialPropertiesBlock(SceneMaterial& material, const UploadState& render,
                                       const std::shared_ptr<DeferredDeleteList>& deletes) {
    // Must come before the next line stores `render`, or the comparison would find no difference.
    // A differing state re-uploads even an unchanged material, so drawing it with two such states
    // in turn uploads it each time.
    const bool stale = std::exchange(material.changed, false) || material.uploadState != render;
    material.uploadState = render;
    return UpdateUniformBuffer(material.uniformBuffer, stale, deletes,
                               [&] { return BuildMaterialProperties(material, render); });
}

}  // namespace voxtrel
