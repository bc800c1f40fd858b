#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "geometry/pdfparser/PdfContour.h"
#include "geometry/pdfparser/PdfFontRecord.h"
#include "geometry/pdfparser/PdfGlyphMap.h"
#include "geometry/pdfparser/PdfStandInFont.h"
#include "geometry/pdfparser/PdfSyntax.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace voxtrel::pdfparser {

/// A character's outline and advance at font size 1, where one em measures 1, with its origin at
/// (0, 0).
struct PdfGlyph {
    std::vector<PdfContour> contours;
    float advance = 0.0f;
};

/// Gives the outlines of characters. Each source has a FreeType instance of its own, so imports can
/// run on several threads.
class PdfGlyphSource {
public:
    PdfGlyphSource();
    ~PdfGlyphSource();

    /// Opens the font's program, or else the installed font that stands in for it, also when the
    /// program cannot be opened: a warning in `notes` names both. Throws PdfError when the
    /// stand-in fails, or no installed font is written in the language of a composite font's
    /// collection. A font is opened once; the record must outlive the source.
    void SelectFont(const PdfFontRecord& font, PdfNotes& notes);

    /// The glyph of a simple font's code or a composite font's CID. Nothing when no font is
    /// selected, or the font has no outlines. A glyph that the font lacks has no contours, and the
    /// advance of the font's ".notdef".
    std::optional<PdfGlyph> GetGlyphContours(uint32_t code);

    /// Whether the fonts selected so far showed Type 3 glyphs for which the stand-in has none.
    bool HasUnknownType3Glyphs() const;

private:
    struct Release {
        void operator()(FT_LibraryRec_* library) const;
        void operator()(FT_FaceRec_* face) const;
    };
    using FaceHandle = std::unique_ptr<FT_FaceRec_, Release>;

    /// An opened font and how its codes find its glyphs.
    struct Face {
        FaceHandle face;
        PdfGlyphMap glyphs;
    };

    std::unique_ptr<Face> OpenFont(const PdfFontRecord& font, PdfNotes& notes) const;
    /// The installed font that draws `font`; `unopened` says why its program cannot be opened.
    std::unique_ptr<Face> OpenStandIn(const PdfFontRecord& font, std::string_view unopened) const;
    FaceHandle OpenMemory(std::string_view program) const;
    FaceHandle OpenFile(const std::string& path, int index = 0) const;
    std::unique_ptr<Face> OpenCompositeStandIn(const PdfFontRecord& font,
                                               const PdfCollectionScript& script) const;
    /// A glyph that cannot be loaded is drawn as one that the font lacks.
    std::optional<PdfGlyph> LoadGlyph(unsigned index) const;
    std::optional<PdfGlyph> JoinGlyphs(const std::vector<unsigned>& parts) const;
    /// How long one em is in the units of the loaded outlines, across and up.
    Float2 EmSize() const;

    std::unique_ptr<FT_LibraryRec_, Release> library_;
    std::unordered_map<const PdfFontRecord*, std::unique_ptr<Face>> faces_;
    Face* face_ = nullptr;
};

}  // namespace voxtrel::pdfparser
