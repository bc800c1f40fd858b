/*
 * Reads the metrics text of the standard fonts into one static table on the first lookup, then
 * answers each lookup with a pointer into that table. The text is split into lines and words
 * without copying: the glyph names in the widths and the encoding are views into what
 * GetPdfStandardMetrics returns, so that text must outlive the table.
 */
#include "geometry/pdfparser/PdfStandardFonts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

namespace voxtrel {
std::string_view GetPdfStandardMetrics(std::string_view path);
}

namespace voxtrel::pdfparser {
namespace {

constexpr float kUnitsPerEm = 1000.0f;

constexpr std::string_view kStandardNames[] = {
    "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
    "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
    "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
    "Symbol",      "ZapfDingbats",
};
constexpr size_t kStandardFonts = std::size(kStandardNames);

/// The next word of `line`, which it leaves after that word.
std::string_view NextWord(std::string_view& line) {
    const size_t start = line.find_first_not_of(' ');
    // An exhausted line gives an empty word, so a missing field shows up as empty in ReadMetrics.
    if (start == std::string_view::npos) return line = {};
    const size_t end = std::min(line.find(' ', start), line.size());
    const std::string_view word = line.substr(start, end - start);
    line = line.substr(end);
    return word;
}

/// Each line of the metrics is a glyph's code, -1 where the font's encoding has none, its width
/// in thousandths of an em and its name.
PdfStandardFont ReadMetrics(std::string_view name) {
    PdfStandardFont font;
    std::string_view rest = GetPdfStandardMetrics(std::string(name) + ".txt");
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        // Without the clamp, a last line with no line feed would put the start one past the end,
        // and substr would throw.
        rest = rest.substr(std::min(end + 1, rest.size()));
        const std::string_view code = NextWord(line), width = NextWord(line);
        const std::string_view glyph = NextWord(line);
        int codeValue = -1;
        float widthValue = 0;
        // The result goes unchecked because a failed parse leaves -1: the glyph keeps its width
        // but gets no code.
        std::from_chars(code.data(), code.data() + code.size(), codeValue);
        const auto parsed = std::from_chars(width.data(), width.data() + width.size(), widthValue);
        if (glyph.empty() || parsed.ec != std::errc()) continue;
        // A line "32 278 space" stores 0.278 under "space" and puts that name at code 32. For a
        // repeated glyph the first width stays, while for a repeated code the last name wins.
        font.widths.emplace(glyph, widthValue / kUnitsPerEm);
        if (codeValue >= 0 && size_t(codeValue) < font.builtInEncoding.size()) {
            font.builtInEncoding[size_t(codeValue)] = glyph;
        }
    }
    return font;
}

}  // namespace

std::optional<float> PdfStandardFont::FindWidth(std::string_view glyphName) const {
    const auto width = widths.find(glyphName);
    return width == widths.end() ? std::nullopt : std::optional(width->second);
}

const PdfStandardFont* FindStandardFont(std::string_view name) {
    // Initialised once even when threads race to the first call, and constant afterwards, so the
    // returned pointers stay valid until the program exits.
    static const std::array<PdfStandardFont, kStandardFonts> kFonts = [] {
        std::array<PdfStandardFont, kStandardFonts> fonts;
        for (size_t i = 0; i < kStandardFonts; ++i) fonts[i] = ReadMetrics(kStandardNames[i]);
        return fonts;
    }();
    for (size_t i = 0; i < kStandardFonts; ++i) {
        if (name == kStandardNames[i]) return &kFonts[i];
    }
    return nullptr;
}

}  // namespace voxtrel::pdfparser
