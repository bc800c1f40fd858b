/*
 * Builds a scene material from a JSON node. ReadMaterial starts from the defaults or from a
 * preset, lets the node's own keys write over that, and ends with the texture channels. The shader
 * type is settled before the shading keys, because it decides which of them are asked for.
 * RejectOthers comes last on a node: it is given no list, so it goes by the keys already looked
 * up, and a key that is to be accepted has to be read before it.
 */
#include "standalone/project/MaterialDescription.h"

#include "foundation/files/Files.h"

#include "standalone/project/SceneFields.h"

namespace voxtrel::standalone {
namespace {

// Read in this order, whatever the order in the document. Two names lead to the Specular channel:
// when both are written, "specular" is read after "glossiness", and a file it names replaces the
// other's.
constexpr std::pair<std::string_view, ChannelId> kChannelNames[] = {
    {"diffuse", ChannelId::Diffuse},           {"glossiness", ChannelId::Specular},
    {"specular", ChannelId::Specular},         {"occlusion", ChannelId::Occlusion},
    {"illumination", ChannelId::Illumination}, {"normal", ChannelId::NormalBump},
    {"environment", ChannelId::Environment},   {"reflectivity", ChannelId::Reflection},
    {"displacement", ChannelId::Displacement},
};

// Fills the physical block alone. "refraction" is a plain field here, while under the standard
// shader the same key is a section with keys of its own.
void ReadPhysicalShading(JsonNode& node, MaterialSettings::Physical& shading) {
    ReadFields(node, {
                         {"color", shading.diffuseColor},
                         {"diffuse", shading.diffuse},
                         {"ambient", shading.ambient},
                         {"glossiness", shading.glossiness},
                         {"reflectivity", shading.reflectivity},
                         {"reflectivity_color", shading.reflectivityColor},
                         {"refraction", shading.refraction},
                         {"refraction_color", shading.refractionColor},
                         {"refraction_index", shading.refractionIndex},
                         {"environment_multiplier", shading.environmentMultiplier},
                         {"specular_multiplier", shading.specularMultiplier},
                         {"energy_conservation", shading.energyConservation},
                     });
}

// Reflection and refraction share this reader, so a key added here is accepted in both.
void ReadLayer(JsonNode& node, std::string_view key, MaterialSettings::Layer& layer) {
    ReadSection(node, key,
                {
                    {"intensity", layer.intensity},
                    {"tint", layer.tint},
                    {"fresnel", layer.fresnel},
                    {"fresnel_bias", layer.fresnelBias},
                    {"blend", layer.blend, {"normal", "normal_clamp", "add"}},
                });
}

// These values lie in the material itself, not in its physical block. The two sections at the end
// are read for this shader alone, so "reflection" beside a physical shader stays unread and falls
// to RejectOthers.
void ReadStandardShading(JsonNode& node, MaterialSettings& material) {
    ReadFields(node, {
                         {"color", material.diffuseColor},
                         {"diffuse", material.diffuse},
                         {"ambient", material.ambient},
                         {"specular", material.specular},
                         {"specular_color", material.specularColor},
                         {"shininess", material.specularShininess},
                         {"sharpness", material.specularSharpness},
                         {"refraction_index", material.refractionIndex},
                     });
    ReadLayer(node, "reflection", material.reflection);
    ReadLayer(node, "refraction", material.refraction);
}

// Read for both shaders. The names in inner braces come without values, so a choice can be told
// only by its place in the list, and a new name has to keep that order.
void ReadRenderSwitches(JsonNode& node, MaterialSettings& material) {
    ReadFields(node, {
                         {"opacity", material.forceOpacity},
                         {"alpha_threshold", material.alphaThreshold},
                         {"blend_mode", material.blendMode, {"normal", "add", "screen"}},
                         {"draw_backfaces", material.drawBackfaces},
                         {"two_sided_lighting", material.twoSidedLighting},
                         {"ao_mode", material.aoMode, {"on", "ignore", "receive_ray_traced"}},
                         {"ao_amount", material.aoAmount},
                         {"glow_amount", material.glowAmount},
                         {"cast_shadow", material.castShadow},
                         {"receive_shadow", material.receiveShadow},
                         {"visible_to_camera", material.visibleToCamera},
                         {"visible_to_reflections", material.visibleToReflections},
                         {"matte_shadow", material.matteShadow},
                         {"matte_reflection", material.matteReflection},
                         {"matte_alpha", material.matteAlpha},
                         {"convert_bump", material.normalMap.convertBump},
                     });
}

void ReadSections(JsonNode& node, MaterialSettings& material) {
    auto& illumination = material.illumination;
    ReadSection(node, "illumination",
                {
                    {"intensity", illumination.intensity},
                    {"color", illumination.color},
                    {"use_diffuse_color", illumination.useDiffuseColor},
                    {"fresnel", illumination.fresnel},
                    {"fresnel_bias", illumination.fresnelBias},
                });

    auto& subsurface = material.subsurface;
    // Writing the section is what turns the effect on, even as an empty object. The |= keeps it on
    // when a preset already did so and the node says nothing; a plain assignment would switch the
    // preset's off.
    subsurface.enabled |= node.Find("subsurface").has_value();
    ReadSection(node, "subsurface",
                {
                    {"intensity", subsurface.intensity},
                    {"color", subsurface.color},
                    {"scattering", subsurface.scattering},
                    {"absorption_falloff", subsurface.absorptionFalloff},
                    {"absorption_range", subsurface.absorptionRange},
                    {"light_penetration", subsurface.lightPenetration},
                });

    auto& wireframe = material.wireframe;
    // As with subsurface, no key in the section sets the flag, so the presence of the section has
    // to.
    wireframe.enabled |= node.Find("wireframe").has_value();
    ReadSection(node, "wireframe",
                {
                    {"width", wireframe.width},
                    {"color", wireframe.color},
                    {"fill", wireframe.fill, {"solid", "lines_only"}},
                });
}

constexpr std::string_view kPresetWhat = "Material preset";

/// A preset that cannot be read is no fault of the project: its material has the defaults.
std::shared_ptr<SceneMaterial> ReadPreset(const std::string& path, ScenePaths& paths) {
    const auto bytes = ReadFile(path);
    auto material = SceneMaterial::MakeForReading();
    // The check needs bytes, so a file that gave none gets its fault here.
    const PresetFault fault = bytes ? SceneMaterial::CheckPreset(*bytes) : PresetFault::Unreadable;
    // A preset that is cut short is noted like the others, but what it holds is still used.
    const bool read = fault == PresetFault::None || fault == PresetFault::CutShort;
    if (fault != PresetFault::None) NoteFaultyPreset(paths, kPresetWhat, path, fault, read);
    // The order of the tests matters: `read` is false when there are no bytes, so they are not
    // dereferenced then. After a failed read a new material is returned, not the one that the read
    // was filling.
    if (!read || !material->ReadPreset(*bytes)) return std::make_shared<SceneMaterial>();
    return material;
}

}  // namespace

// Writes over a channel that may already hold a preset's texture. Naming a texture turns it on
// first, so that an "enabled" key, read later, can still turn it off.
void ReadTexture(JsonNode node, ScenePaths& paths, TextureChannel& channel) {
    channel.enabled = true;
    // The short form is a file's name alone; the channel's other settings stay as they were.
    if (node.Is(JsonNode::Kind::Text)) {
        channel.path = ReadScenePath(node, paths);
        return;
    }
    // Comes before the layer, whose label is put in only if there is no path by then. A path left
    // by the preset counts too.
    if (const auto file = node.Find("file")) channel.path = ReadScenePath(*file, paths);
    if (const auto layer = node.Find("layer")) {
        // Layers are counted from 1 in the document and from 0 in the channel: 1 becomes 0, and 3
        // becomes 2.
        channel.hostLayer = layer->Integer(1, kTextureLayerCount) - 1;
        // A channel without a path has no texture at all. A file named beside the layer stands in
        // while the layer is not set; the layer's name alone leaves the channel without one.
        if (channel.path.empty()) channel.path = HostLayerLabel(channel.hostLayer);
    }
    ReadFields(node, {
                         {"enabled", channel.enabled},
                         {"amount", channel.amount},
                         {"gamma", channel.gamma},
                         {"contrast", channel.contrast},
                         {"saturation", channel.saturation},
                         {"brightness", channel.brightness},
                         {"invert", channel.invert},
                         {"uv_offset", channel.uv.offset},
                         {"uv_repeat", channel.uv.repeat},
                     });
    node.RejectOthers();
}

std::shared_ptr<SceneMaterial> ReadMaterial(JsonNode node, ScenePaths& paths) {
    auto material = std::make_shared<SceneMaterial>();
    if (const auto preset = node.Find("preset")) {
        // Without its preset, the material starts from the defaults.
        const std::string path = InLibrary(ReadScenePath(*preset, paths));
        // The preset replaces the whole material, so it has to be read before any key of the node
        // is applied.
        if (IsThere(path, paths, kPresetWhat)) material = ReadPreset(path, paths);
    }

    // The shader type of a preset stands unless this key changes it, and the result picks the
    // branch below.
    ReadFields(node, {{"shader", material->shaderType, {"standard", "physical"}}});
    if (material->shaderType == ShaderType::Physical) {
        ReadPhysicalShading(node, material->physical);
        // As after an import, both shaders get the colour.
        ReadFields(node, {{"color", material->diffuseColor}});
    } else {
        ReadStandardShading(node, *material);
    }
    ReadRenderSwitches(node, *material);
    ReadSections(node, *material);

    if (auto textures = node.Find("textures")) {
        // The table is walked, not the node, so what is left over in "textures" is a name that the
        // table lacks.
        for (const auto& [name, id] : kChannelNames) {
            if (const auto map = textures->Find(name)) {
                ReadTexture(*map, paths, material->Channel(id));
            }
        }
        textures->RejectOthers();
    }
    // The readers above take the node by reference, so their lookups count on this one object.
    node.RejectOthers();
    return material;
}

}  // namespace voxtrel::standalone
