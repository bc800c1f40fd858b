#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include "Fuzzer.h"
#include "geometry/pdfparser/PdfVerticalForms.h"
#include "platform/image/FontFiles.h"

namespace voxtrel::fuzz {
namespace {

/// A table whose one feature names every lookup index that it can, each a lookup of a kind that
/// sets nothing in columns and lists as many subtables as the table can hold: its reading must
/// cost about what its bytes do, not their square.
std::vector<uint8_t> ManyLookupsOfNoUse() {
    constexpr uint16_t kLookups = 30'000, kSubtables = 30'000;
    constexpr uint16_t kFeatureList = 12, kFeature = 8, kLookupList = 24 + 2 * kLookups;
    constexpr uint16_t kAlternates = 3;
    std::vector<uint16_t> words = {1, 0, 10, kFeatureList, kLookupList, 0};  // no scripts at 10
    words.insert(words.end(), {1, 'v' << 8 | 'e', 'r' << 8 | 't', kFeature, 0, kLookups});
    for (uint16_t index = 0; index < kLookups; ++index) words.push_back(index);
    words.push_back(kLookups);
    words.insert(words.end(), kLookups, uint16_t{2 + 2 * kLookups});  // all the same lookup
    words.insert(words.end(), {kAlternates, 0, kSubtables});
    words.insert(words.end(), kSubtables, uint16_t{0});
    std::vector<uint8_t> table;
    for (const uint16_t word : words)
        table.insert(table.end(), {uint8_t(word >> 8), uint8_t(word)});
    return table;
}

}  // namespace

// The substitution table of the installed face that sets Japanese in columns, if there is one.
Seeds MakeSeeds() {
    const platform::FontFace face = platform::FindLanguageFontFace("", "ja", U'\u65E5');
    FT_Library library = nullptr;
    FT_Face opened = nullptr;
    Seeds seeds = {ManyLookupsOfNoUse()};
    if (face.file.empty() || FT_Init_FreeType(&library) != 0) return seeds;
    FT_ULong length = 0;
    if (FT_New_Face(library, face.file.c_str(), face.index, &opened) == 0 &&
        FT_Load_Sfnt_Table(opened, TTAG_GSUB, 0, nullptr, &length) == 0) {
        std::vector<uint8_t>& table = seeds.emplace_back(length);
        FT_Load_Sfnt_Table(opened, TTAG_GSUB, 0, table.data(), &length);
    }
    if (opened) FT_Done_Face(opened);
    FT_Done_FreeType(library);
    return seeds;
}

void FuzzOne(ByteView input) {
    constexpr unsigned kGlyphs = 64;
    const pdfparser::PdfVerticalForms forms = pdfparser::PdfVerticalForms::Read(BytesAsText(input));
    for (unsigned glyph = 0; glyph < kGlyphs; ++glyph) forms.Find(glyph);
}

}  // namespace voxtrel::fuzz
