/*
 * Turns glyph names into characters by way of two name lists, each parsed into a hash map on first
 * use. The map keys are views into the text that GetPdfGlyphList returns, so that text must stay
 * in place until the program ends. Codes from the lists and from names such as "uni0041" alike
 * pass through ParseHex, which sets their range.
 */
#include "geometry/pdfparser/PdfGlyphList.h"

#include <charconv>
#include <cstdint>
#include <unordered_map>

namespace voxtrel {
std::string_view GetPdfGlyphList(std::string_view path);
}

namespace voxtrel::pdfparser {
namespace {

using GlyphList = std::unordered_map<std::string_view, char32_t>;

/// A list's lines are "name;XXXX". A name that stands for several characters is left out.
GlyphList ReadGlyphList(std::string_view file) {
    GlyphList characters;
    std::string_view rest = GetPdfGlyphList(file);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // Without the test for npos, a last line with no line feed would be read forever, as npos
        // + 1 wraps to 0.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const size_t separator = line.find(';');
        if (line.starts_with('#') || separator == std::string_view::npos) continue;
        // ParseHex must use up the rest of the line, so "0041 0301" fails at the space.
        if (const auto character = ParseHex(line.substr(separator + 1))) {
            characters.emplace(line.substr(0, separator), *character);
        }
    }
    return characters;
}

/// "uniXXXX", in capitals, with four digits for one character.
std::optional<char32_t> ParseUniName(std::string_view name) {
    constexpr size_t kDigits = 4;
    if (!name.starts_with("uni") || name.size() < 3 + kDigits) return std::nullopt;
    const std::string_view digits = name.substr(3, kDigits);
    // ParseHex takes either case, so small letters have to be refused here.
    if (digits.find_first_of("abcdef") != std::string_view::npos) return std::nullopt;
    return ParseHex(digits);
}

/// "uXXXX" to "uXXXXXX".
std::optional<char32_t> ParseUName(std::string_view name) {
    constexpr size_t kFewestDigits = 4, kMostDigits = 6;
    // For an empty name this wraps to a huge count, but starts_with refuses the name first.
    const size_t digits = name.size() - 1;
    if (!name.starts_with('u') || digits < kFewestDigits || digits > kMostDigits) {
        return std::nullopt;
    }
    return ParseHex(name.substr(1));
}

}  // namespace

std::optional<char32_t> ParseHex(std::string_view digits) {
    constexpr char32_t kLastCodePoint = 0x10FFFF;
    uint32_t value = 0;
    const char* last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), last, value, 16);
    // from_chars stops quietly at the first other character: "00G1" gives 0 with no error, and
    // only `end` shows it.
    if (digits.empty() || error != std::errc() || end != last || value > kLastCodePoint) {
        return std::nullopt;
    }
    return static_cast<char32_t>(value);
}

std::optional<char32_t> GlyphNameToUnicode(std::string_view name) {
    static const GlyphList kGlyphList = ReadGlyphList("glyphlist.txt");
    // ".notdef" becomes empty here, which both parsers below refuse.
    name = name.substr(0, name.find('.'));
    if (const auto entry = kGlyphList.find(name); entry != kGlyphList.end()) return entry->second;
    if (const auto character = ParseUniName(name)) return character;
    return ParseUName(name);
}

std::optional<char32_t> DingbatNameToUnicode(std::string_view name) {
    static const GlyphList kDingbats = ReadGlyphList("zapfdingbats.txt");
    // "uni2701" is not parsed here; PdfGlyphMap::CharacterOf falls back to GlyphNameToUnicode for
    // such names.
    const auto entry = kDingbats.find(name.substr(0, name.find('.')));
    return entry == kDingbats.end() ? std::nullopt : std::optional(entry->second);
}

}  // namespace voxtrel::pdfparser
