#include "platform/image/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <utility>

namespace voxtrel::platform {
namespace {

constexpr std::pair<std::string_view, std::string_view> kSubstitutes[] = {
    {"Verdana", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans Condensed"},
    {"Arial", "Liberation Sans"},
};

using Pattern = std::unique_ptr<FcPattern, void (*)(FcPattern*)>;
using ObjectSet = std::unique_ptr<FcObjectSet, void (*)(FcObjectSet*)>;
using FontSet = std::unique_ptr<FcFontSet, void (*)(FcFontSet*)>;

/// Whether two font names are the same but for case and spaces, as fontconfig compares families.
bool SameFontName(std::string_view a, std::string_view b) {
    const auto letters = [](std::string_view name) {
        std::string kept;
        for (const char c : name) {
            if (c != ' ')
                kept.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
        return kept;
    };
    return letters(a) == letters(b);
}

/// The file of the first installed outline font whose `property` is `value`, ignoring case and
/// spaces; empty when none is. Listing alone also takes a name that `value` only begins.
std::string ListFontFile(const char* property, const std::string& value) {
    const auto* wantedValue = reinterpret_cast<const FcChar8*>(value.c_str());
    const Pattern wanted(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(wanted.get(), property, wantedValue);
    FcPatternAddBool(wanted.get(), FC_OUTLINE, FcTrue);
    const ObjectSet properties(FcObjectSetBuild(FC_FILE, property, nullptr), FcObjectSetDestroy);
    const FontSet fonts(FcFontList(nullptr, wanted.get(), properties.get()), FcFontSetDestroy);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8 *file = nullptr, *found = nullptr;
        for (int index = 0;
             FcPatternGetString(fonts->fonts[i], property, index, &found) == FcResultMatch;
             ++index) {
            if (!SameFontName(reinterpret_cast<const char*>(found), value)) continue;
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) break;
            return reinterpret_cast<const char*>(file);
        }
    }
    return {};
}

std::mutex fontconfigMutex;

/// The installed outline font nearest to the family, of the language when one is given.
/// The caller holds the fontconfig lock.
Pattern MatchFont(const std::string& family, const std::string& language, FontStyle style) {
    const Pattern wanted(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!language.empty()) {
        FcPatternAddString(wanted.get(), FC_LANG,
                           reinterpret_cast<const FcChar8*>(language.c_str()));
    }
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted.get(), FC_SLANT, style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(wanted.get(), FC_OUTLINE, FcTrue);
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result;
    return Pattern(FcFontMatch(nullptr, wanted.get(), &result), FcPatternDestroy);
}

}  // namespace

std::string SubstituteFontFamily(std::string_view family) {
    for (const auto& [wanted, installed] : kSubstitutes) {
        if (family == wanted) return std::string(installed);
    }
    return std::string(family);
}

std::string FindFontFile(std::string_view family, FontStyle style) {
    const std::scoped_lock lock(fontconfigMutex);
    const Pattern match = MatchFont(SubstituteFontFamily(family), {}, style);
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(file);
}

// Fontconfig weighs the language above a family it does not know, so a font of another script
// comes only where none of this language is installed; the sample tells them apart.
FontFace FindLanguageFontFace(std::string_view family, std::string_view language, char32_t sample,
                              FontStyle style) {
    const std::scoped_lock lock(fontconfigMutex);
    const Pattern match = MatchFont(std::string(family), std::string(language), style);
    FcChar8* file = nullptr;
    FcCharSet* characters = nullptr;
    int index = 0;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &characters) != FcResultMatch ||
        !FcCharSetHasChar(characters, sample)) {
        return {};
    }
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    return {reinterpret_cast<const char*>(file), index};
}

std::string FindInstalledFontFile(std::string_view name, FontStyle style) {
    const std::string wanted = SubstituteFontFamily(name);
    {
        const std::scoped_lock lock(fontconfigMutex);
        if (ListFontFile(FC_FAMILY, wanted).empty())
            return ListFontFile(FC_POSTSCRIPT_NAME, wanted);
    }
    return FindFontFile(wanted, style);
}

}  // namespace voxtrel::platform
