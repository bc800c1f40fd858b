#include "models/obj/MtlReader.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "foundation/scene/TextureChannel.h"
#include "foundation/text/Text.h"
#include "models/FileModel.h"
#include "models/obj/TextScanning.h"

namespace voxtrel {
namespace {

using namespace obj;

using Words = std::span<const std::string_view>;

struct ColorStatement {
    std::string_view keyword;
    Float3 ModelMaterial::*color;
};

constexpr ColorStatement kColorStatements[] = {
    {"kd", &ModelMaterial::diffuseColor},
    {"ks", &ModelMaterial::specularColor},
    {"ka", &ModelMaterial::emissiveColor},
    {"ke", &ModelMaterial::emissiveColor},
};

struct TextureStatement {
    std::string_view keyword;
    ChannelId channel;
    bool needsSphereType = false;  ///< The same keyword also names the faces of cube maps.
};

constexpr TextureStatement kTextureStatements[] = {
    {"map_kd", ChannelId::Diffuse},      {"map_ks", ChannelId::Specular},
    {"bump", ChannelId::NormalBump},     {"map_bump", ChannelId::NormalBump},
    {"map_refl", ChannelId::Reflection}, {"refl", ChannelId::Reflection, true},
};

template <typename Row, size_t kCount>
const Row* FindStatement(const Row (&table)[kCount], std::string_view keyword) {
    const Row* row = std::ranges::find(table, keyword, &Row::keyword);
    return row == std::end(table) ? nullptr : row;
}

std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    for (SkipBlanks(line); !line.empty(); SkipBlanks(line)) {
        words.emplace_back(line.begin(), std::ranges::find_if(line, IsBlank));
        line.remove_prefix(words.back().size());
    }
    return words;
}

bool ReadNumber(std::string_view word, float& value) {
    return TakeNumber(word, value);
}

void ReadColor(Words arguments, Float3& color) {
    if (arguments.size() != 3 || arguments[0] == "spectral" || arguments[0] == "xyz") return;
    for (int i = 0; i < 3; ++i) ReadNumber(arguments[i], color[i]);
}

void ReadOpacity(Words arguments, bool isTransparency, float& opacity) {
    if (arguments[0] == "-halo") arguments = arguments.subspan(1);
    if (float value = 0; !arguments.empty() && ReadNumber(arguments[0], value)) {
        opacity = std::clamp(isTransparency ? 1 - value : value, 0.0f, 1.0f);
    }
}

/// False unless the arguments begin with an option and its two numbers, and a name can follow.
bool ReadTextureOption(Words arguments, ModelMaterialChannel& channel) {
    if (arguments.size() < 4) return false;

    const auto readInto = [arguments](float& first, float& second) {
        ReadNumber(arguments[1], first);
        ReadNumber(arguments[2], second);
        return true;
    };
    if (arguments[0] == "-mm") return readInto(channel.gamma, channel.contrast);
    if (arguments[0] == "-o") return readInto(channel.uvOffset.x, channel.uvOffset.y);
    if (arguments[0] == "-s") return readInto(channel.uvScale.x, channel.uvScale.y);
    return false;
}

/// Applies the options, and returns the other words as the file name, in the case of `written`,
/// the arguments as the file has them.
std::string ReadTextureArguments(Words arguments, Words written, bool needsSphereType,
                                 ModelMaterialChannel& channel) {
    std::string fileName;
    bool applies = !needsSphereType;
    while (!arguments.empty()) {
        size_t used = 1;
        if (needsSphereType && arguments[0] == "-type" && arguments.size() > 1) {
            applies = arguments[1] == "sphere";
            used = 2;
        } else if (applies && ReadTextureOption(arguments, channel)) {
            used = 3;
        } else if (applies) {
            if (!fileName.empty()) fileName += ' ';
            fileName += written[0];
        }
        arguments = arguments.subspan(used);
        written = written.subspan(used);
    }
    return fileName;
}

/// Takes the words in lower case, and as they are written. False when the rest of the file is not
/// to be read.
bool ReadStatement(std::string_view keyword, Words arguments, Words written,
                   ModelMaterial& material) {
    if (arguments.empty()) return true;

    if (keyword == "ns") {
        if (arguments.size() == 1) ReadNumber(arguments[0], material.specularExponent);
    } else if (keyword == "d" || keyword == "tr") {
        ReadOpacity(arguments, keyword == "tr", material.opacity);
    } else if (const ColorStatement* color = FindStatement(kColorStatements, keyword)) {
        ReadColor(arguments, material.*color->color);
    } else if (const TextureStatement* texture = FindStatement(kTextureStatements, keyword)) {
        ModelMaterialChannel& channel = material.channels[int(texture->channel)];
        // A file's name keeps its case: it is named so when it is missing.
        const std::string name =
            ReadTextureArguments(arguments, written, texture->needsSphereType, channel);
        if (IsTextureFileName(name)) channel.path = name;
        return texture->channel != ChannelId::Diffuse || name.find('.') != std::string::npos;
    }
    return true;
}

}  // namespace

void ReadMtl(std::string_view text, std::span<MaterialObj> materials) {
    std::unordered_map<std::string_view, ModelMaterial*> materialByName;
    for (MaterialObj& material : materials) {
        materialByName.emplace(material.values.name, &material.values);
    }

    ModelMaterial* current = nullptr;
    bool reading = true;
    ForEachLine(text, [&](std::string_view line) {
        const std::string lowerCase = ToLower(line);
        const std::vector<std::string_view> words = SplitWords(lowerCase);
        if (!reading || words.empty()) return;

        if (words[0] == "newmtl") {
            const auto found =
                materialByName.find(words.size() == 2 ? SplitWords(line)[1] : kDefaultMaterialName);
            current = found == materialByName.end() ? nullptr : found->second;
        } else if (current) {
            // Lower case changes no letter's length, so the words lie at the same places.
            const std::vector<std::string_view> written = SplitWords(line);
            reading = ReadStatement(words[0], Words(words).subspan(1), Words(written).subspan(1),
                                    *current);
        }
    });
}

}  // namespace voxtrel
