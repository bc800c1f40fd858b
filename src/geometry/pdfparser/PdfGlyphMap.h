#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "geometry/pdfparser/PdfCidUnicode.h"
#include "geometry/pdfparser/PdfFontRecord.h"
#include "geometry/pdfparser/PdfStandardFonts.h"
#include "geometry/pdfparser/PdfVerticalForms.h"

struct FT_FaceRec_;
struct FT_CharMapRec_;

namespace voxtrel::pdfparser {

/// Which glyph of an opened face each character code of a font shows. A simple font's code names
/// a glyph through the font's encoding, and the name finds it in the face: by the face's own
/// glyph names, or by the character that the standard glyph list gives the name and the face's
/// Unicode map. A code without a name goes to the face's own encoding. An embedded composite
/// font's CIDs are glyph numbers, directly or through its "CIDToGIDMap"; a stand-in for one of a
/// predefined collection finds them by the character that the collection's table gives. Holds the
/// face and the record, which must outlive it.
class PdfGlyphMap {
public:
    /// `embedded` says whether the face is the font's own program, not a stand-in; `cidCharacters`
    /// is the table of a stand-in's collection, or empty, and `verticalForms` the glyphs that such
    /// a stand-in sets in columns, for a font that writes in them.
    PdfGlyphMap(FT_FaceRec_& face, const PdfFontRecord& font, bool embedded,
                PdfCidUnicode cidCharacters = {}, PdfVerticalForms verticalForms = {});

    /// The glyph number of a simple font's code or a composite font's CID; 0, the face's
    /// ".notdef", when the face has no glyph for it. Throws PdfError when a stand-in lacks what
    /// the font it stands in for has: the character of a CID of a predefined collection, or a
    /// glyph of a standard font.
    unsigned Find(uint32_t code);

    /// For a stand-in that lacks the ligature that a simple font's code names ("ffi", "f_f_i"),
    /// the glyphs of its letters; empty for any other code, or when a letter is missing too.
    std::vector<unsigned> FindLigatureParts(uint32_t code) const;

    /// Whether a Type 3 font has shown a code for which the stand-in has no glyph.
    bool HasUnknownType3Glyphs() const { return unknownType3Glyphs_; }

private:
    unsigned FindSimple(uint8_t code) const;
    unsigned FindComposite(uint32_t cid) const;
    std::string_view GlyphName(uint8_t code) const;
    unsigned FindByName(uint8_t code) const;
    unsigned FindNamed(std::string_view name) const;
    unsigned FindByUnicode(uint8_t code) const;
    unsigned FindByMacCode(uint8_t code) const;
    unsigned FindByOwnEncoding(uint8_t code) const;
    unsigned FindInMap(FT_CharMapRec_* map, uint32_t code) const;
    std::optional<char32_t> CharacterOf(std::string_view glyphName) const;
    void CheckStoodIn(uint8_t code) const;

    static constexpr int32_t kUnknown = -1;

    FT_FaceRec_& face_;
    const PdfFontRecord& font_;
    bool codesAreGlyphs_;
    /// A stand-in's own encoding is no part of the font that it stands in for.
    bool embedded_;
    /// TrueType programs are found through their character maps first, others by glyph name.
    bool isTrueType_;
    FT_CharMapRec_* unicodeMap_ = nullptr;
    FT_CharMapRec_* macMap_ = nullptr;
    /// The face's own encodings: a Type 1 or CFF program's, or a TrueType symbol or Mac map.
    std::vector<FT_CharMapRec_*> ownMaps_;
    PdfCidUnicode cidCharacters_;
    PdfVerticalForms verticalForms_;
    /// The standard font that a stand-in draws, whose glyphs it must have; null for other fonts.
    const PdfStandardFont* standard_ = nullptr;
    /// ZapfDingbats names its glyphs by numbers, which a list of their own reads.
    bool isDingbats_ = false;
    std::array<int32_t, 256> simpleGlyphs_;
    bool unknownType3Glyphs_ = false;
};

}  // namespace voxtrel::pdfparser
