#include "geometry/pdfparser/PdfStandInFont.h"

#include <algorithm>
#include <span>

#include "platform/image/FontFiles.h"

namespace voxtrel::pdfparser {
namespace {

/// Liberation's families have the widths of these, so that text set for them fits.
constexpr struct {
    std::string_view family, installed;
} kStandardFamilies[] = {
    {"Times", "Liberation Serif"},
    {"Helvetica", "Liberation Sans"},
    {"Courier", "Liberation Mono"},
    {"TimesNewRoman", "Liberation Serif"},
    {"TimesNewRomanPS", "Liberation Serif"},
    {"TimesNewRomanPSMT", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"ArialMT", "Liberation Sans"},
    {"CourierNew", "Liberation Mono"},
    {"CourierNewPS", "Liberation Mono"},
    {"CourierNewPSMT", "Liberation Mono"},
};
constexpr std::string_view kFallbackFamily = "Liberation Sans";
constexpr std::string_view kBoldWords[] = {"Bold", "Black", "Heavy"};
constexpr std::string_view kItalicWords[] = {"Italic", "Oblique"};

/// A subset of a font is named with six capitals and a plus sign before the font's own name.
std::string_view WithoutSubsetTag(std::string_view name) {
    constexpr size_t kTagLength = 6;
    const bool tagged = name.size() > kTagLength && name[kTagLength] == '+' &&
                        std::all_of(name.begin(), name.begin() + kTagLength,
                                    [](char c) { return c >= 'A' && c <= 'Z'; });
    return tagged ? name.substr(kTagLength + 1) : name;
}

bool HasAny(std::string_view text, std::span<const std::string_view> words) {
    return std::ranges::any_of(
        words, [&](std::string_view word) { return text.find(word) != std::string_view::npos; });
}

}  // namespace

// "Family-Style" in PostScript names, "Family,Style" in the Windows form.
std::string FindStandInFontFile(const PdfFontName& name) {
    const std::string_view fullName = WithoutSubsetTag(name.baseFont);
    const size_t styleStart = std::min(fullName.find_first_of("-,"), fullName.size());
    const std::string_view family = fullName.substr(0, styleStart);
    const std::string_view style = fullName.substr(styleStart);
    const platform::FontStyle wanted{.bold = name.bold || HasAny(style, kBoldWords),
                                     .italic = name.italic || HasAny(style, kItalicWords)};
    for (const auto& row : kStandardFamilies) {
        if (family == row.family) return platform::FindFontFile(row.installed, wanted);
    }
    if (!fullName.empty()) {
        if (std::string file = platform::FindInstalledFontFile(fullName); !file.empty())
            return file;
        if (std::string file = platform::FindInstalledFontFile(family, wanted); !file.empty()) {
            return file;
        }
    }
    return platform::FindFontFile(kFallbackFamily, wanted);
}

}  // namespace voxtrel::pdfparser
