#include "geometry/pdfparser/PdfStandInFont.h"

#include <algorithm>
#include <array>
#include <span>

namespace voxtrel::pdfparser {
namespace {

/// The standard fonts, and the Windows names of their families, with the installed families that
/// stand in for them, best first. URW's faces were made to the standard fonts' widths and heights,
/// as viewers take them; Liberation's have their widths, and the shapes of the Windows faces.
enum class StandardFamily { kTimes, kHelvetica, kCourier, kSymbol, kZapfDingbats };
constexpr size_t kMostStandIns = 2;
constexpr struct {
    std::string_view family;
    std::array<std::string_view, kMostStandIns> installed;
    StandardFamily standard;
} kStandardFamilies[] = {
    {"Times", {"Nimbus Roman", "Liberation Serif"}, StandardFamily::kTimes},
    {"Helvetica", {"Nimbus Sans", "Liberation Sans"}, StandardFamily::kHelvetica},
    {"Courier", {"Nimbus Mono PS", "Liberation Mono"}, StandardFamily::kCourier},
    {"Symbol", {"Standard Symbols PS"}, StandardFamily::kSymbol},
    {"ZapfDingbats", {"D050000L"}, StandardFamily::kZapfDingbats},
    {"TimesNewRoman", {"Liberation Serif", "Nimbus Roman"}, StandardFamily::kTimes},
    {"TimesNewRomanPS", {"Liberation Serif", "Nimbus Roman"}, StandardFamily::kTimes},
    {"TimesNewRomanPSMT", {"Liberation Serif", "Nimbus Roman"}, StandardFamily::kTimes},
    {"Arial", {"Liberation Sans", "Nimbus Sans"}, StandardFamily::kHelvetica},
    {"ArialMT", {"Liberation Sans", "Nimbus Sans"}, StandardFamily::kHelvetica},
    {"CourierNew", {"Liberation Mono", "Nimbus Mono PS"}, StandardFamily::kCourier},
    {"CourierNewPS", {"Liberation Mono", "Nimbus Mono PS"}, StandardFamily::kCourier},
    {"CourierNewPSMT", {"Liberation Mono", "Nimbus Mono PS"}, StandardFamily::kCourier},
};
/// The standard names of each family's faces: regular, bold, italic and bold italic.
constexpr std::string_view kStandardFaces[][4] = {
    {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"},
    {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"},
    {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"},
    {"Symbol", "Symbol", "Symbol", "Symbol"},
    {"ZapfDingbats", "ZapfDingbats", "ZapfDingbats", "ZapfDingbats"},
};
/// The collections of Chinese, Japanese and Korean, whose CIDs the installed tables name.
constexpr PdfCollectionScript kCollectionScripts[] = {
    {"Adobe-Japan1", "ja", U'\u65E5'},
    {"Adobe-GB1", "zh-cn", U'\u4E2D'},
    {"Adobe-CNS1", "zh-tw", U'\u4E2D'},
    {"Adobe-Korea1", "ko", U'\uD55C'},
};
constexpr std::string_view kFallbackFamily = "Liberation Sans";
constexpr std::string_view kSerifFallbackFamily = "Liberation Serif";
constexpr std::string_view kFixedPitchFallbackFamily = "Liberation Mono";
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

/// A font's name taken apart: "Family-Style" in PostScript names, "Family,Style" in the Windows
/// form.
struct NameParts {
    std::string_view fullName, family;
    platform::FontStyle style;
};

NameParts SplitName(const PdfFontName& name) {
    const std::string_view fullName = WithoutSubsetTag(name.baseFont);
    const size_t styleStart = std::min(fullName.find_first_of("-,"), fullName.size());
    const std::string_view style = fullName.substr(styleStart);
    return {fullName,
            fullName.substr(0, styleStart),
            {.bold = name.bold || HasAny(style, kBoldWords),
             .italic = name.italic || HasAny(style, kItalicWords)}};
}

}  // namespace

std::string_view FindStandardFontName(const PdfFontName& name) {
    const NameParts parts = SplitName(name);
    for (const auto& row : kStandardFamilies) {
        if (parts.family != row.family) continue;
        const size_t face = (parts.style.bold ? 1 : 0) + (parts.style.italic ? 2 : 0);
        return kStandardFaces[static_cast<size_t>(row.standard)][face];
    }
    return {};
}

std::string FindStandInFontFile(const PdfFontName& name) {
    const auto [fullName, family, wanted] = SplitName(name);
    for (const auto& row : kStandardFamilies) {
        if (family != row.family) continue;
        for (const std::string_view installed : row.installed) {
            if (installed.empty()) continue;
            if (std::string file = platform::FindInstalledFontFile(installed, wanted);
                !file.empty()) {
                return file;
            }
        }
        // The nearest installed face may still have the characters, found by their names.
        return platform::FindFontFile(row.installed.front(), wanted);
    }
    if (!fullName.empty()) {
        if (std::string file = platform::FindInstalledFontFile(fullName); !file.empty())
            return file;
        if (std::string file = platform::FindInstalledFontFile(family, wanted); !file.empty()) {
            return file;
        }
    }
    const std::string_view fallback = name.fixedPitch ? kFixedPitchFallbackFamily
                                      : name.serif    ? kSerifFallbackFamily
                                                      : kFallbackFamily;
    return platform::FindFontFile(fallback, wanted);
}

const PdfCollectionScript* FindCollectionScript(std::string_view collection) {
    const auto* script =
        std::ranges::find(kCollectionScripts, collection, &PdfCollectionScript::collection);
    return script == std::end(kCollectionScripts) ? nullptr : script;
}

platform::FontFace FindCompositeStandInFace(const PdfFontName& name,
                                            const PdfCollectionScript& script) {
    const auto [fullName, family, wanted] = SplitName(name);
    return platform::FindLanguageFontFace(fullName, script.language, script.sample, wanted);
}

}  // namespace voxtrel::pdfparser
