#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/pdfparser/PdfContour.h"
#include "geometry/pdfparser/PdfFontRecord.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace voxtrel::pdfparser {

/// The character codes of a string token of a content stream, given with its brackets.
std::u16string DecodePdfString(std::string_view token);

/// A character's outline and advance at font size 1, with its left edge at x = 0.
struct PdfGlyph {
    std::vector<PdfContour> contours;
    float advance = 0.0f;
};

/// Gives the outlines of characters. Each source has a FreeType instance of its own, so imports can
/// run on several threads.
class PdfGlyphSource {
public:
    PdfGlyphSource();

    /// Opens the font's program, or else the fallback font. Throws PdfError when that fails. The
    /// record must outlive the source.
    void SelectFont(const PdfFontRecord& font);

    /// Nothing when no font is selected, or it has no outline for `code`.
    std::optional<PdfGlyph> GetGlyphContours(char16_t code);

private:
    struct Release {
        void operator()(FT_LibraryRec_* library) const;
        void operator()(FT_FaceRec_* face) const;
    };

    void OpenMemory(std::string_view program);
    void OpenFile(const std::string& path);

    std::unique_ptr<FT_LibraryRec_, Release> library_;
    std::unique_ptr<FT_FaceRec_, Release> face_;
    const PdfFontRecord* font_ = nullptr;
};

}  // namespace voxtrel::pdfparser
