#include "platform/image/FontFiles.h"

#include <fontconfig/fontconfig.h>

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

/// The file of the first installed outline font whose `property` is `value`; empty when none is.
std::string ListFontFile(const char* property, const std::string& value) {
    const Pattern wanted(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(wanted.get(), property, reinterpret_cast<const FcChar8*>(value.c_str()));
    FcPatternAddBool(wanted.get(), FC_OUTLINE, FcTrue);
    const ObjectSet properties(FcObjectSetBuild(FC_FILE, nullptr), FcObjectSetDestroy);
    const FontSet fonts(FcFontList(nullptr, wanted.get(), properties.get()), FcFontSetDestroy);
    FcChar8* file = nullptr;
    if (!fonts || fonts->nfont == 0 ||
        FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &file) != FcResultMatch) {
        return {};
    }
    return reinterpret_cast<const char*>(file);
}

std::mutex fontconfigMutex;

}  // namespace

std::string SubstituteFontFamily(std::string_view family) {
    for (const auto& [wanted, installed] : kSubstitutes) {
        if (family == wanted) return std::string(installed);
    }
    return std::string(family);
}

std::string FindFontFile(std::string_view family, FontStyle style) {
    const std::scoped_lock lock(fontconfigMutex);

    const std::string name = SubstituteFontFamily(family);
    const Pattern wanted(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, style.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted.get(), FC_SLANT, style.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(wanted.get(), FC_OUTLINE, FcTrue);
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result;
    const Pattern match(FcFontMatch(nullptr, wanted.get(), &result), FcPatternDestroy);
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(file);
}

std::string FindInstalledFontFile(std::string_view name, FontStyle style) {
    const std::string wanted(name);
    {
        const std::scoped_lock lock(fontconfigMutex);
        if (std::string file = ListFontFile(FC_POSTSCRIPT_NAME, wanted); !file.empty()) return file;
        if (ListFontFile(FC_FAMILY, wanted).empty()) return {};
    }
    return FindFontFile(wanted, style);
}

}  // namespace voxtrel::platform
