/*
 * Holds one material as a plain value: Standard and Physical settings side by side, effects
 * grouped in nested structs, and texture channels. Each group supplies its own defaults, so a new
 * object is usable before anything is read into it. Equality is defaulted at both levels, so a
 * field added to a group joins the comparison without further code. `Channel` is the common way to
 * a texture, because the displacement texture lives in its own group while the others sit in an
 * array indexed by id.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/math/Color8.h"
#include "foundation/scene/TextureChannel.h"

namespace voxtrel {

/// Glass's: what both shaders refract with until a material says otherwise.
inline constexpr float kDefaultRefractionIndex = 1.5f;

// `ImportOptions` holds this type among the 24 bytes that the editor's preferences store: 16 flags
// and two 4-byte enums. The underlying type and the order of the values are therefore part of a
// stored format.
enum class ShaderType : int32_t { Standard, Physical };
enum class BlendMode : int32_t { Normal, Add, Screen };
enum class ReflectionBlend : int32_t { Normal, NormalClamp, Add };
enum class MaterialAoMode : int32_t { On, Ignore, ReceiveRayTraced };
enum class DisplacementMapping : int32_t { UV, Sphere, PlaneXY, PlaneYZ, PlaneXZ, ThreePlanes };
enum class WireframeFill : int32_t { Solid, LinesOnly };
enum class WireframeColorSource : int32_t { Color, FromMaterial };
enum class WireframeTransfer : int32_t { Mix, Screen, Add, Multiply };

/// Everything about a material that the artist sets: a plain value. A record that a stream lacks
/// leaves its field at the default given here.
struct MaterialSettings {
    /// The reflection or the refraction of a Standard material.
    struct Layer {
        float intensity = 0;
        float fresnel = 0;
        float fresnelBias = 0.5f;
        Color8 tint;
        ReflectionBlend blend = ReflectionBlend::NormalClamp;
        // It still takes part in the comparison, so two materials may be unequal although
        // everything stored of them agrees.
        bool affectedBySpecularMap = true;  ///< Not stored.
        // The defaulted comparison of `MaterialSettings` needs one in every nested struct; without
        // this it would be deleted.
        bool operator==(const Layer&) const = default;
    };

    struct Illumination {
        float intensity = 0;
        float fresnel = 0;
        float fresnelBias = 0.5f;
        Color8 color;
        bool useDiffuseColor = false;
        bool operator==(const Illumination&) const = default;
    };

    struct NormalMap {
        bool swapXY = false;
        bool invertX = false;
        bool invertY = false;
        bool invertDepth = false;
        bool convertBump = false;
        bool operator==(const NormalMap&) const = default;
    };

    struct Subsurface {
        bool enabled = false;
        float intensity = 1;
        float scattering = 1;
        float absorptionFalloff = 2;
        float absorptionRange = 0;
        float lightPenetration = 1;
        Color8 color;
        bool operator==(const Subsurface&) const = default;
    };

    struct Displacement {
        // This one is outside the `channels` array, so `DefaultChannels` does not reach it and it
        // has to take its defaults here.
        TextureChannel channel = TextureChannel::Default(ChannelId::Displacement);
        float blur = 0;
        DisplacementMapping mapping = DisplacementMapping::UV;
        float normalStrength = 0;
        float expand = 0;  ///< Along the normal.
        bool operator==(const Displacement&) const = default;
    };

    struct Wireframe {
        bool enabled = false;
        float width = 1;
        Color8 color;
        WireframeFill fill = WireframeFill::Solid;
        WireframeColorSource colorSource = WireframeColorSource::Color;
        WireframeTransfer transfer = WireframeTransfer::Mix;
        bool fogInfluence = true;
        float fresnel = 0;
        float fresnelBias = 0.5f;
        bool operator==(const Wireframe&) const = default;
    };

    /// What a Physical material uses in place of the Standard colours and amounts.
    struct Physical {
        float ambient = 1;
        float diffuse = 1;
        Color8 diffuseColor;
        Color8 reflectivityColor;
        float reflectivity = 0;
        float glossiness = 1;
        float refraction = 0;
        bool reflectivityMapAffectsRefraction = false;
        Color8 refractionColor;
        // Separate from the Standard `refractionIndex` below. Both start at 1.5, but setting one
        // leaves the other alone.
        float refractionIndex = kDefaultRefractionIndex;
        float environmentMultiplier = 1;
        float specularMultiplier = 1;
        bool energyConservation = false;
        bool operator==(const Physical&) const = default;
    };

    std::string name = "Default";
    // Compared like any other field: two otherwise equal materials read from places 0 and 3 are
    // unequal.
    int32_t sceneIndex = -1;  ///< As read: its place in the scene that it was saved from.
    // Physical is the enum's second value, 1, so zero-filled memory would not describe a default
    // material.
    ShaderType shaderType = ShaderType::Physical;

    Color8 diffuseColor;
    float diffuse = 1;
    float ambient = 1;
    Color8 specularColor;
    float specular = 1;
    float specularShininess = 0.5f;
    float specularSharpness = 0;
    Layer reflection;
    Layer refraction;
    float refractionIndex = kDefaultRefractionIndex;

    // Kept beside the Standard values whatever `shaderType` says, so switching the shader discards
    // neither set.
    Physical physical;
    Illumination illumination;
    NormalMap normalMap;
    Subsurface subsurface;
    Displacement displacement;
    Wireframe wireframe;

    float smoothing = 1;
    float alphaThreshold = 0;
    float forceOpacity = 1;
    BlendMode blendMode = BlendMode::Normal;
    bool drawBackfaces = false;
    bool twoSidedLighting = true;
    MaterialAoMode aoMode = MaterialAoMode::On;
    float aoAmount = 1;
    float glowAmount = 1;
    float environmentDirection = 1;  ///< Not stored.
    bool castShadow = true;
    bool receiveShadow = true;
    bool visibleToCamera = true;
    bool visibleToReflections = true;
    bool invisibleToAoAndGlow = false;
    bool ignoreImageLighting = false;
    bool unmultiply = false;  ///< The maps are premultiplied by their alpha. Not stored.
    bool matteShadow = false;
    bool matteReflection = false;
    bool matteAlpha = false;

    // The position is the channel's id, which `Channel` relies on; the array must not be sorted or
    // compacted.
    std::array<TextureChannel, kSurfaceChannelCount> channels = DefaultChannels();

    // Displacement is answered from its own group, and any other id is used directly as an array
    // index. There is no range check, so such an id must lie between 0 and `kSurfaceChannelCount`
    // - 1. The reference points into this material and lasts no longer than it does.
    TextureChannel& Channel(ChannelId id) {
        return id == ChannelId::Displacement ? displacement.channel : channels[int(id)];
    }
    // Must choose the same storage as the overload above, or reads and writes of one id would part
    // ways.
    const TextureChannel& Channel(ChannelId id) const {
        return id == ChannelId::Displacement ? displacement.channel : channels[int(id)];
    }

    // Covers the name, `sceneIndex` and the fields that are not stored. Floats are compared
    // exactly, so a NaN anywhere makes a material unequal even to its own copy.
    bool operator==(const MaterialSettings&) const = default;

private:
    // Static because it runs while the object's members are still being initialised, and so must
    // not depend on them.
    static std::array<TextureChannel, kSurfaceChannelCount> DefaultChannels() {
        std::array<TextureChannel, kSurfaceChannelCount> defaults;
        for (int i = 0; i < kSurfaceChannelCount; ++i) {
            // Entry i receives the defaults of id i: entry 2 those of `ChannelId{2}`, which is
            // where `Channel` looks for them.
            defaults[i] = TextureChannel::Default(ChannelId{i});
        }
        return defaults;
    }
};

}  // namespace voxtrel
