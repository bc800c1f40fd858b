#include "models/obj/MtlReader.h"

#include <algorithm>
#include <array>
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

void SetGammaAndContrast(std::span<const float> values, ModelMaterialChannel& channel) {
    channel.gamma = values[0];
    channel.contrast = values[1];
}

// Of "u v w", only u is required; w, the depth of a solid texture, has no use here.
void SetOffset(std::span<const float> values, ModelMaterialChannel& channel) {
    channel.uvOffset.x = values[0];
    if (values.size() > 1) channel.uvOffset.y = values[1];
}

void SetScale(std::span<const float> values, ModelMaterialChannel& channel) {
    channel.uvScale.x = values[0];
    if (values.size() > 1) channel.uvScale.y = values[1];
}

/// An option of the texture statements, with the count of values that it takes. The channel
/// keeps those of "-mm", "-o" and "-s"; the others are read only to find the file's name.
struct TextureOption {
    std::string_view keyword;
    size_t fewestValues;
    size_t mostValues;
    bool takesNumbers;
    void (*apply)(std::span<const float> values, ModelMaterialChannel& channel) = nullptr;
};

constexpr size_t kMostOptionValues = 3;

constexpr TextureOption kTextureOptions[] = {
    {"-blendu", 1, 1, false},
    {"-blendv", 1, 1, false},
    {"-bm", 1, 1, true},
    {"-boost", 1, 1, true},
    {"-cc", 1, 1, false},
    {"-clamp", 1, 1, false},
    {"-imfchan", 1, 1, false},
    {"-mm", 2, 2, true, SetGammaAndContrast},
    {"-o", 1, 3, true, SetOffset},
    {"-s", 1, 3, true, SetScale},
    {"-t", 1, 3, true},
    {"-texres", 1, 1, false},
    {"-type", 1, 1, false},
};

bool ReadWholeNumber(std::string_view word, float& value) {
    return TakeNumber(word, value) && word.empty();
}

/// What a texture statement says: its options, applied to a copy of the channel, and the name
/// that follows them.
struct TextureArguments {
    ModelMaterialChannel channel;
    std::string_view type;  ///< Of "-type", in lower case; empty without one.
    std::string_view name;  ///< As written, blanks within it kept.
};

/// Reads the options from the front of the words, each with its values, as long as a word is left
/// for the name. The name is all the rest of the line: names may hold blanks, and words that look
/// like options.
TextureArguments ReadTextureArguments(Words arguments, Words written,
                                      const ModelMaterialChannel& channel) {
    TextureArguments read{.channel = channel};
    size_t at = 0;
    while (at + 1 < arguments.size()) {
        const TextureOption* option = FindStatement(kTextureOptions, arguments[at]);
        if (!option) break;

        std::array<float, kMostOptionValues> values{};
        size_t count = 0;
        const auto canTake = [&] {
            const size_t next = at + 1 + count;
            return count < option->mostValues && next + 1 < arguments.size() &&
                   (!option->takesNumbers || ReadWholeNumber(arguments[next], values[count]));
        };
        while (canTake()) ++count;
        if (count < option->fewestValues) break;

        if (option->apply) option->apply(std::span(values).first(count), read.channel);
        if (option->keyword == "-type") read.type = arguments[at + 1];
        at += 1 + count;
    }
    if (at < written.size()) {
        const char* end = written.back().data() + written.back().size();
        read.name = {written[at].data(), size_t(end - written[at].data())};
    }
    return read;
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
        const TextureArguments read = ReadTextureArguments(arguments, written, channel);
        if (texture->needsSphereType && read.type != "sphere") return true;
        channel = read.channel;
        // A file's name keeps its case: it is named so when it is missing, or of a kind that
        // textures are not read from.
        if (!read.name.empty()) channel.path = read.name;
        return texture->channel != ChannelId::Diffuse ||
               read.name.find('.') != std::string_view::npos;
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
