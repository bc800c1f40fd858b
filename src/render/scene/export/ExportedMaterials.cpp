/*
 * Gathers the materials met while an OBJ file is written and turns them into MTL text and a model
 * preset. NameOf registers a material at its first use, and the other methods walk that list in
 * the same order, so they must run after the last NameOf call or they miss materials; the scene
 * writer calls them when its passes are over. Entries are keyed by address, so two equal materials
 * at different addresses stay two entries with two names.
 */
#include "render/scene/export/ExportedMaterials.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/files/Files.h"
#include "foundation/files/FolderListings.h"
#include "foundation/log/Losses.h"
#include "foundation/scene/Scene.h"
#include "models/LibraryPaths.h"

namespace voxtrel {
namespace {

constexpr uint32_t kModelNameTag = 102;
constexpr uint32_t kSlotEnabledTag = 201;

struct MapStatement {
    const char* keyword;
    ChannelId channel;
};

// Displacement has no statement here, so the MTL text leaves it out, while MakePreset copies the
// whole material.
constexpr MapStatement kMapStatements[] = {
    {"map_Kd", ChannelId::Diffuse},
    {"map_Ks", ChannelId::Specular},
    {"bump", ChannelId::NormalBump},
    {"refl", ChannelId::Reflection},
};

// Brings bytes to the range 0 to 1: a component of 51 gives 0.2, or 0.1 with a scale of 0.5.
std::string FormatColor(const char* keyword, Color8 color, float scale = 1) {
    const Float3 value = Float3(color.r, color.g, color.b) / 255.0f * scale;
    return fmt::format("{} {:f} {:f} {:f}\n", keyword, value.x, value.y, value.z);
}

std::string FormatValues(const SceneMaterial& material) {
    const bool physical = material.shaderType != ShaderType::Standard;
    const MaterialSettings::Illumination& glow = material.illumination;
    // The glow's intensity is capped at 1 so that no component of Ke exceeds 1: an intensity of 3
    // writes the plain colour, 0.5 half of it. Tr and d state one opacity from both ends: 0.25
    // gives Tr 0.75 and d 0.25.
    return FormatColor("Kd", physical ? material.physical.diffuseColor : material.diffuseColor) +
           FormatColor("Ks",
                       physical ? material.physical.reflectivityColor : material.specularColor) +
           FormatColor("Ke", glow.color, std::min(glow.intensity, 1.0f)) +
           fmt::format("Ns {:f}\nTr {:f}\nd {:f}\nNi {:f}\n", material.specular,
                       1 - material.forceOpacity, material.forceOpacity, material.refractionIndex);
}

std::string FormatMaps(const SceneMaterial& material, const LibraryPaths& library) {
    std::string text;
    for (const auto& [keyword, id] : kMapStatements) {
        const TextureChannel& channel = material.Channel(id);
        if (!channel.enabled || channel.path.empty()) continue;
        const auto& [offset, repeat] = channel.uv;
        // The path ends the statement, after the options, since it may contain spaces, which
        // ToOneLine keeps.
        text += fmt::format("{} -o {:f} {:f} -s {:f} {:f} {}\n", keyword, offset.x, offset.y,
                            repeat.x, repeat.y, ToOneLine(library.GetAbsolutePath(channel.path)));
    }
    return text;
}

}  // namespace

// The lambda takes an unsigned char because bytes from 0x80 up, as in UTF-8 text, are negative in
// a signed char and would pass as control characters.
std::string ToOneLine(std::string text) {
    std::ranges::replace_if(
        text, [](unsigned char c) { return c < ' ' || c == '\x7f'; }, '_');
    return text;
}

const std::string& ExportedMaterials::NameOf(const SceneMaterial& material) {
    // Nodes of a std::map do not move, so the returned reference stays valid while later calls add
    // materials.
    const auto [entry, isNew] = names_.try_emplace(&material);
    std::string& name = entry->second;
    if (!isNew) return name;

    std::string base = material.name.empty() ? "unnamed_material" : ToOneLine(material.name);
    std::ranges::replace(base, ' ', '_');
    name = base;
    // Tries suffixes until the set accepts one: "A B" becomes "A_B", and a second material named
    // "A_B" then becomes "A_B_1".
    for (int counter = 1; !takenNames_.insert(name).second; ++counter) {
        name = fmt::format("{}_{}", base, counter);
    }
    materials_.push_back(&material);
    return name;
}

std::string ExportedMaterials::MakeMtl() const {
    std::string text;
    for (const SceneMaterial* material : materials_) {
        text += fmt::format("newmtl {}\n{}{}\n", names_.at(material), FormatValues(*material),
                            FormatMaps(*material, library_));
    }
    return text;
}

void ExportedMaterials::NoteMissingTextures() const {
    FolderListings folders;
    for (const SceneMaterial* material : materials_) {
        std::vector<const TextureChannel*> channels{&material->Channel(ChannelId::Displacement)};
        for (const TextureChannel& channel : material->channels) channels.push_back(&channel);
        for (const TextureChannel* channel : channels) {
            // A layer of the host fills its channel, whatever file is named beside it.
            if (!channel->enabled || channel->path.empty() || channel->hostLayer != kNoHostLayer)
                continue;
            const std::string path = library_.GetAbsolutePath(channel->path);
            const std::string found = folders.FindRegularFile(path);
            const std::string reason = DescribeUnreadableFile(found.empty() ? path : found);
            if (!reason.empty()) NoteLoss(channel->NameFile() + " left out: " + reason + ".");
        }
    }
}

ChunkWriter ExportedMaterials::MakePreset(const std::string& objPath,
                                          const std::string& name) const {
    ChunkWriter writer;
    writer.WriteString(SceneModel::kPathTag, objPath);
    writer.WriteString(kModelNameTag, name);

    // A slot finds its material by the index that the material had in the scene it was saved from.
    Scene scene;
    for (const SceneMaterial* material : materials_) {
        // The size is read before the copy is appended, so the slots count 0, 1, 2 and each index
        // matches the place of its own material.
        writer.Write(SceneModel::kMaterialSlotTag, uint64_t{scene.materials.size()});
        writer.Write(kSlotEnabledTag, uint8_t{1});
        scene.materials.push_back(std::make_shared<SceneMaterial>(*material));
    }
    for (const auto& material : scene.materials) {
        writer.Write(SceneMaterial::kStartTag, int32_t{0});
        material->WriteTags(writer, &scene, /*withName=*/true);
    }
    return writer;
}

}  // namespace voxtrel
