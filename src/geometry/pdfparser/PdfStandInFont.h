#pragma once

#include <string>
#include <string_view>

namespace voxtrel::pdfparser {

/// How a font that the file does not embed is named and described.
struct PdfFontName {
    std::string_view baseFont;  ///< "Times-BoldItalic", "ABCDEF+Arial,Bold"
    bool bold = false;          ///< As the font's descriptor says, whatever the name says.
    bool italic = false;
};

/// The installed font file that draws a font which the file does not embed: for the standard
/// fonts and their common Windows names a Liberation family, otherwise the installed font of
/// that PostScript name or family, in the style that the name or descriptor gives; Liberation Sans
/// when nothing matches. Empty when no font is installed at all.
std::string FindStandInFontFile(const PdfFontName& name);

}  // namespace voxtrel::pdfparser
