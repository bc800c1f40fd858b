#pragma once

#include <cstdint>
#include <string>

#include "foundation/math/Point.h"

namespace voxtrel {

/// The effect's custom texture-map layers, any of which can take the place of a file.
inline constexpr int kTextureLayerCount = 10;
inline constexpr int32_t kNoHostLayer = -1;

/// What a channel holds for its path while one of those layers fills it: a name for the user, and
/// no file.
inline std::string HostLayerLabel(int32_t layer) {
    return "Custom Layer " + std::to_string(layer + 1);
}

/// The first seven are a material's surface channels, in their order.
enum class ChannelId : int32_t {
    Diffuse,
    Specular,  ///< Glossiness, in a physical material.
    Occlusion,
    Illumination,
    NormalBump,
    Environment,
    Reflection,  ///< Reflectivity, in a physical material.
    Displacement = 101,
};
inline constexpr int kSurfaceChannelCount = 7;

struct UvTransform {
    Float2 offset;
    Float2 repeat{1, 1};
    bool operator==(const UvTransform&) const = default;
};

struct InputLevels {
    float black = 0, middle = 0.5f, white = 1;
    bool operator==(const InputLevels&) const = default;
};

struct OutputLevels {
    float black = 0, white = 1;
    bool operator==(const OutputLevels&) const = default;
};

/// One texture of a material, or a scene's environment.
struct TextureChannel {
    /// Maps that hold data instead of colour start out linear.
    static TextureChannel Default(ChannelId id) {
        const bool holdsData = id == ChannelId::Specular || id == ChannelId::NormalBump ||
                               id == ChannelId::Displacement;
        return holdsData ? TextureChannel{.id = id, .gamma = 1} : TextureChannel{.id = id};
    }

    ChannelId id = ChannelId::Diffuse;
    std::string path;  ///< Absolute, or relative to the library. Empty for no texture.
    float amount = 1;
    float gamma = 2.2f;
    float contrast = 0;
    float saturation = 0;
    float brightness = 0;
    UvTransform uv;
    int32_t hostLayer = kNoHostLayer;
    bool enabled = false;
    bool invert = false;
    InputLevels inputLevels;
    OutputLevels outputLevels;

    /// A layer that is not set then leaves the channel without a texture: no file stands in.
    bool NamesHostLayerOnly() const {
        return hostLayer != kNoHostLayer && path == HostLayerLabel(hostLayer);
    }

    /// How a line for the user names the file: an environment as such, whether it is read as a
    /// picture or as a cube map, and any other as a texture.
    std::string NameFile() const {
        return (id == ChannelId::Environment ? "Environment " : "Texture ") + path;
    }

    bool operator==(const TextureChannel&) const = default;
};

}  // namespace voxtrel
