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

}  // namespace

std::string SubstituteFontFamily(std::string_view family) {
    for (const auto& [wanted, installed] : kSubstitutes) {
        if (family == wanted) return std::string(installed);
    }
    return std::string(family);
}

std::string FindFontFile(std::string_view family, FontStyle style) {
    static std::mutex mutex;
    const std::scoped_lock lock(mutex);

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

}  // namespace voxtrel::platform
