/*
 * Makes the material slots of an OBJ file in two passes. The first reads the OBJ file and adds a
 * named material at the first face that uses it; the second reads the MTL file and fills in the
 * colour and diffuse map by name. The slots are therefore complete before the library is read, and
 * library entries that no face uses are dropped.
 */
#include "standalone/project/ObjMaterials.h"

#include <algorithm>
#include <charconv>
#include <ranges>
#include <string_view>

#include "foundation/files/Files.h"
#include "foundation/math/Convert.h"
#include "foundation/text/Text.h"

namespace voxtrel::standalone {
namespace {

using Materials = std::vector<std::shared_ptr<SceneMaterial>>;

// Takes the first word off the front of the text and leaves the rest for the next call: "Kd 1 0 0"
// gives "Kd" and leaves "1 0 0".
std::string_view TakeWord(std::string_view& text) {
    text = Trim(text);
    const std::string_view word = text.substr(0, text.find_first_of(" \t"));
    text = Trim(text.substr(word.size()));
    return word;
}

float TakeNumber(std::string_view& text) {
    const std::string_view word = TakeWord(text);
    // from_chars leaves this untouched when the word is no number, so a missing or unreadable one
    // counts as 0.
    float number = 0.0f;
    std::from_chars(word.data(), word.data() + word.size(), number);
    return number;
}

/// Calls `visit` with the first word of each line, and the rest of it.
template <typename Visitor>
void ForEachStatement(const std::string& path, Visitor visit) {
    const auto bytes = ReadFile(path);
    // A file that cannot be read is taken as one without lines.
    if (!bytes) return;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    for (const auto part : std::views::split(text, '\n')) {
        std::string_view line(part.begin(), part.end());
        const std::string_view keyword = TakeWord(line);
        // Both views point into the bytes read above, so a visitor must copy what it keeps.
        visit(keyword, line);
    }
}

SceneMaterial* FindMaterial(const Materials& materials, std::string_view name) {
    const auto found = std::ranges::find_if(
        materials, [&](const auto& material) { return material->name == name; });
    return found == materials.end() ? nullptr : found->get();
}

void SetColor(SceneMaterial& material, Color8 color) {
    material.diffuseColor = material.physical.diffuseColor = color;
}

void ReadDiffuseMap(std::string_view arguments, const std::string& objPath, TextureChannel& map) {
    while (arguments.starts_with('-')) {
        const std::string_view option = TakeWord(arguments);
        // Braces evaluate from left to right, so the two words are taken in the order written.
        const Float2 values{TakeNumber(arguments), TakeNumber(arguments)};
        if (option == "-o") map.uv.offset = values;
        if (option == "-s") map.uv.repeat = values;
    }
    const std::string path = ResolveReferencedPath(arguments, objPath);
    if (!IsRegularFile(path)) return;
    map.path = path;
    map.enabled = true;
}

void ReadLibrary(const std::string& path, const std::string& objPath, const Materials& materials) {
    SceneMaterial* current = nullptr;
    ForEachStatement(path, [&](std::string_view keyword, std::string_view rest) {
        // A name that no slot has gives null, and the lines of that entry are skipped.
        if (EqualsIgnoringCase(keyword, "newmtl")) current = FindMaterial(materials, rest);
        if (!current) return;

        TextureChannel& map = current->Channel(ChannelId::Diffuse);
        if (EqualsIgnoringCase(keyword, "map_Kd")) ReadDiffuseMap(rest, objPath, map);
        if (EqualsIgnoringCase(keyword, "Kd")) {
            const auto channel = [&] { return TruncateToInt<uint8_t>(TakeNumber(rest) * 255.0f); };
            SetColor(*current, {channel(), channel(), channel(), 255});
        }
        // A map takes the place of the colour.
        if (map.enabled) SetColor(*current, {255, 255, 255, 255});
    });
}

}  // namespace

Materials ReadObjMaterials(const std::string& objPath) {
    // The slots are numbered in the order in which faces first use their materials.
    Materials materials;
    std::string library;
    // For faces that come before any usemtl.
    std::string pending = "Default";
    ForEachStatement(objPath, [&](std::string_view keyword, std::string_view rest) {
        if (keyword == "mtllib") library = ResolveReferencedPath(rest, objPath);
        if (keyword == "usemtl" && !rest.empty()) pending = rest;
        // A name is settled by its first face, and later faces pass until the next usemtl. Of
        // usemtl A, usemtl B and then a face, only B gets a slot.
        if (keyword != "f" || pending.empty()) return;
        if (!FindMaterial(materials, pending)) {
            materials.emplace_back(std::make_shared<SceneMaterial>())->name = pending;
        }
        pending.clear();
    });
    ReadLibrary(library, objPath, materials);
    return materials;
}

}  // namespace voxtrel::standalone
