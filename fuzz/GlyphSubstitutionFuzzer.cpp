#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include "Fuzzer.h"
#include "geometry/pdfparser/PdfVerticalForms.h"
#include "platform/image/FontFiles.h"

namespace voxtrel::fuzz {

// The substitution table of the installed face that sets Japanese in columns, if there is one.
Seeds MakeSeeds() {
    const platform::FontFace face = platform::FindLanguageFontFace("", "ja", U'\u65E5');
    FT_Library library = nullptr;
    FT_Face opened = nullptr;
    Seeds seeds;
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
