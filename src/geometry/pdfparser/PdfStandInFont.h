#pragma once

#include <string>
#include <string_view>

#include "platform/image/FontFiles.h"

namespace voxtrel::pdfparser {

/// How a font that the file does not embed is named and described.
struct PdfFontName {
    std::string_view baseFont;  ///< "Times-BoldItalic", "ABCDEF+Arial,Bold"
    bool bold = false;          ///< As the font's descriptor says, whatever the name says.
    bool italic = false;
    /// From the descriptor's flags, for a name that matches no installed font.
    bool serif = false;
    bool fixedPitch = false;
};

/// The name of the standard font that `name` is, or that its Windows name stands for, in the style
/// that the name or descriptor gives ("Helvetica-BoldOblique" for "Arial,BoldItalic"); empty for
/// any other font.
std::string_view FindStandardFontName(const PdfFontName& name);

/// The installed font file that draws a font which the file does not embed: for the standard
/// fonts and their common Windows names an installed family made to their metrics, or else the
/// nearest face; otherwise the installed font of that PostScript name or family, in the style
/// that the name or descriptor gives; when nothing matches, Liberation Mono, Serif or Sans as the
/// descriptor's flags say. Empty when no font is installed at all.
std::string FindStandInFontFile(const PdfFontName& name);

/// A predefined character collection of composite fonts, and what a font must have to stand in for
/// one of its fonts.
struct PdfCollectionScript {
    std::string_view collection;  ///< "Adobe-Japan1"
    std::string_view language;    ///< As fontconfig names it: "ja"
    char32_t sample;              ///< A character that every font of that language has.
};

/// The script of a collection that a composite font names in its "CIDSystemInfo"; null for one
/// that is not predefined, such as "Adobe-Identity".
const PdfCollectionScript* FindCollectionScript(std::string_view collection);

/// The installed face that draws a composite font of a predefined collection which the file does
/// not embed: the font itself, or else the nearest installed face of the collection's language, as
/// viewers take it. None when no installed face is written in that language.
platform::FontFace FindCompositeStandInFace(const PdfFontName& name,
                                            const PdfCollectionScript& script);

}  // namespace voxtrel::pdfparser
