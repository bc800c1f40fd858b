#include "geometry/pdfparser/PdfGlyphMap.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "geometry/pdfparser/PdfGlyphList.h"

namespace voxtrel::pdfparser {
namespace {

/// A TrueType symbol map may place a font's codes in the private use area, from U+F000.
constexpr uint32_t kSymbolPage = 0xF000;
constexpr uint32_t kBytes = 256;

/// The ligatures of the standard glyph list, by their letters; others are named by their letters
/// joined with underscores.
constexpr struct {
    std::string_view name, letters;
} kLigatures[] = {
    {"ff", "f_f"},        {"fi", "f_i"},        {"fl", "f_l"},      {"ffi", "f_f_i"},
    {"ffl", "f_f_l"},     {"uniFB00", "f_f"},   {"uniFB01", "f_i"}, {"uniFB02", "f_l"},
    {"uniFB03", "f_f_i"}, {"uniFB04", "f_f_l"},
};
constexpr size_t kMostLigatureLetters = 4;

/// The encodings of a face that are not Unicode, in the order in which they are asked.
constexpr FT_Encoding kOwnEncodings[] = {
    FT_ENCODING_ADOBE_CUSTOM,  FT_ENCODING_ADOBE_STANDARD, FT_ENCODING_ADOBE_EXPERT,
    FT_ENCODING_ADOBE_LATIN_1, FT_ENCODING_MS_SYMBOL,      FT_ENCODING_APPLE_ROMAN,
};

/// Whether a face is read as TrueType: through its character maps first. An installed font of
/// PostScript outlines is read by its glyph names, which say more than its maps: the symbol
/// faces list their own codes as Unicode.
bool IsTrueType(FT_FaceRec_& face, bool embedded) {
    if (!FT_IS_SFNT(&face) || FT_IS_CID_KEYED(&face)) return false;
    return embedded || std::string_view(FT_Get_Font_Format(&face)) == "TrueType";
}

}  // namespace

PdfGlyphMap::PdfGlyphMap(FT_FaceRec_& face, const PdfFontRecord& font, bool embedded,
                         PdfCidUnicode cidCharacters, PdfVerticalForms verticalForms)
    : face_(face),
      font_(font),
      codesAreGlyphs_(font.isComposite && embedded),
      embedded_(embedded),
      isTrueType_(IsTrueType(face, embedded)),
      cidCharacters_(std::move(cidCharacters)),
      verticalForms_(std::move(verticalForms)) {
    if (!font.isComposite) {
        const std::string_view standard = FindStandardFontName(font.name);
        isDingbats_ = standard == "ZapfDingbats";
        if (!embedded) standard_ = FindStandardFont(standard);
    }
    simpleGlyphs_.fill(kUnknown);
    for (const FT_Encoding encoding : kOwnEncodings) {
        for (int i = 0; i < face.num_charmaps; ++i) {
            if (face.charmaps[i]->encoding == encoding) ownMaps_.push_back(face.charmaps[i]);
        }
    }
    for (int i = 0; i < face.num_charmaps; ++i) {
        const FT_Encoding encoding = face.charmaps[i]->encoding;
        if (encoding == FT_ENCODING_UNICODE && !unicodeMap_) unicodeMap_ = face.charmaps[i];
        if (encoding == FT_ENCODING_APPLE_ROMAN && !macMap_) macMap_ = face.charmaps[i];
    }
}

unsigned PdfGlyphMap::Find(uint32_t code) {
    if (font_.isComposite) return FindComposite(code);
    if (code >= kBytes) return 0;
    int32_t& glyph = simpleGlyphs_[code];
    if (glyph == kUnknown) {
        glyph = static_cast<int32_t>(FindSimple(static_cast<uint8_t>(code)));
        if (glyph == 0 && FindLigatureParts(code).empty()) {
            if (font_.isType3) unknownType3Glyphs_ = true;
            CheckStoodIn(static_cast<uint8_t>(code));
        }
    }
    return static_cast<unsigned>(glyph);
}

// The map holds two bytes a CID, most significant first; CIDs past its end have no glyph. A
// stand-in draws a CID of a predefined collection as its character, in a column in the form that
// the face has for columns, and one without a character, such as CID 0, as ".notdef". Of another
// collection it knows nothing, and reads the CID as a character.
unsigned PdfGlyphMap::FindComposite(uint32_t cid) const {
    if (!codesAreGlyphs_ && cidCharacters_.IsEmpty()) return FindInMap(unicodeMap_, cid);
    if (!codesAreGlyphs_) {
        const char32_t character = cidCharacters_.Find(cid);
        if (character == 0) return 0;
        if (const unsigned glyph = FindInMap(unicodeMap_, character)) {
            return verticalForms_.Find(glyph);
        }
        throw PdfError(
            fmt::format("no installed font has U+{:04X}, a character of the {} font {} "
                        "that the file does not embed",
                        static_cast<uint32_t>(character), font_.collection, font_.name.baseFont));
    }
    const std::string_view map = font_.cidToGid;
    if (map.empty()) return cid;
    if (size_t{cid} * 2 + 1 >= map.size()) return 0;
    const auto high = static_cast<unsigned char>(map[size_t{cid} * 2]);
    const auto low = static_cast<unsigned char>(map[size_t{cid} * 2 + 1]);
    return high << 8 | low;
}

// A symbolic TrueType font means its codes for its own map, whatever names it gives them.
unsigned PdfGlyphMap::FindSimple(uint8_t code) const {
    using Step = unsigned (PdfGlyphMap::*)(uint8_t) const;
    static constexpr Step kTrueTypeSteps[] = {&PdfGlyphMap::FindByUnicode, &PdfGlyphMap::FindByName,
                                              &PdfGlyphMap::FindByMacCode,
                                              &PdfGlyphMap::FindByOwnEncoding};
    static constexpr Step kSymbolicSteps[] = {
        &PdfGlyphMap::FindByOwnEncoding, &PdfGlyphMap::FindByUnicode, &PdfGlyphMap::FindByName};
    static constexpr Step kNamedSteps[] = {&PdfGlyphMap::FindByName, &PdfGlyphMap::FindByUnicode,
                                           &PdfGlyphMap::FindByOwnEncoding};
    using Steps = std::span<const Step>;
    const Steps steps = !isTrueType_       ? Steps(kNamedSteps)
                        : font_.isSymbolic ? Steps(kSymbolicSteps)
                                           : Steps(kTrueTypeSteps);
    for (const Step step : steps) {
        if (const unsigned glyph = (this->*step)(code)) return glyph;
    }
    return 0;
}

// A stand-in knows nothing of the encoding of the program that it replaces, and reads such codes
// as the standard fonts do. A Type 3 font may name its glyphs as it likes ("a65"); a name that says
// nothing of a character leaves the code to the standard encoding too.
std::string_view PdfGlyphMap::GlyphName(uint8_t code) const {
    const std::string_view name = font_.glyphNames[code];
    const bool meaningless = font_.isType3 && !GlyphNameToUnicode(name);
    if (embedded_ || (!name.empty() && !meaningless)) return name;
    return (*FindStandardEncoding("StandardEncoding"))[code];
}

// A viewer draws every glyph of a standard font; a stand-in that lacks one would leave it out.
void PdfGlyphMap::CheckStoodIn(uint8_t code) const {
    const std::string_view name = GlyphName(code);
    if (!standard_ || !standard_->FindWidth(name)) return;
    throw PdfError(
        fmt::format("the installed font that stands in for {} lacks its glyph {}, "
                    "which the file shows without embedding the font",
                    font_.name.baseFont, name));
}

std::optional<char32_t> PdfGlyphMap::CharacterOf(std::string_view glyphName) const {
    if (isDingbats_) {
        if (const auto character = DingbatNameToUnicode(glyphName)) return character;
    }
    return GlyphNameToUnicode(glyphName);
}

std::vector<unsigned> PdfGlyphMap::FindLigatureParts(uint32_t code) const {
    if (embedded_ || font_.isComposite || code >= kBytes) return {};
    std::string_view letters = GlyphName(static_cast<uint8_t>(code));
    for (const auto& ligature : kLigatures) {
        if (letters == ligature.name) letters = ligature.letters;
    }
    if (letters.find('_') == std::string_view::npos) return {};
    std::vector<unsigned> parts;
    while (!letters.empty() && parts.size() < kMostLigatureLetters) {
        const size_t end = std::min(letters.find('_'), letters.size());
        const unsigned glyph = FindNamed(letters.substr(0, end));
        if (glyph == 0) return {};
        parts.push_back(glyph);
        letters = letters.substr(std::min(end + 1, letters.size()));
    }
    return letters.empty() ? parts : std::vector<unsigned>();
}

unsigned PdfGlyphMap::FindNamed(std::string_view name) const {
    const std::string text(name);
    if (FT_HAS_GLYPH_NAMES(&face_)) {
        if (const unsigned glyph = FT_Get_Name_Index(&face_, text.c_str())) return glyph;
    }
    const std::optional<char32_t> character = CharacterOf(name);
    return character ? FindInMap(unicodeMap_, *character) : 0;
}

unsigned PdfGlyphMap::FindByName(uint8_t code) const {
    const std::string name(GlyphName(code));
    if (name.empty() || !FT_HAS_GLYPH_NAMES(&face_)) return 0;
    return FT_Get_Name_Index(&face_, name.c_str());
}

unsigned PdfGlyphMap::FindByUnicode(uint8_t code) const {
    const std::optional<char32_t> character = CharacterOf(GlyphName(code));
    return character ? FindInMap(unicodeMap_, *character) : 0;
}

// A TrueType program with a Mac map alone is read through the Mac code of the glyph's name.
unsigned PdfGlyphMap::FindByMacCode(uint8_t code) const {
    const std::string_view name = GlyphName(code);
    if (!macMap_ || name.empty()) return 0;
    const PdfCodeNames& macRoman = *FindStandardEncoding("MacRomanEncoding");
    const auto macCode = std::ranges::find(macRoman, name);
    if (macCode == macRoman.end()) return 0;
    return FindInMap(macMap_, static_cast<uint32_t>(macCode - macRoman.begin()));
}

unsigned PdfGlyphMap::FindByOwnEncoding(uint8_t code) const {
    if (!embedded_) return 0;
    for (FT_CharMapRec_* map : ownMaps_) {
        if (const unsigned glyph = FindInMap(map, code)) return glyph;
        if (map->encoding != FT_ENCODING_MS_SYMBOL) continue;
        if (const unsigned glyph = FindInMap(map, kSymbolPage + code)) return glyph;
    }
    return 0;
}

unsigned PdfGlyphMap::FindInMap(FT_CharMapRec_* map, uint32_t code) const {
    if (!map || FT_Set_Charmap(&face_, map) != 0) return 0;
    return FT_Get_Char_Index(&face_, code);
}

}  // namespace voxtrel::pdfparser
