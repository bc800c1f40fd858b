#include "geometry/pdfparser/PdfCidUnicode.h"

#include <algorithm>
#include <string>

#include "foundation/files/Bytes.h"
#include "foundation/files/Files.h"
#include "geometry/pdfparser/PdfGlyphList.h"
#include "geometry/pdfparser/PdfSyntax.h"
#include "platform/image/CMapFiles.h"

namespace voxtrel::pdfparser {
namespace {

/// CIDs are two bytes; lines past them name no glyph.
constexpr size_t kMostCids = 0x10000;

/// The character that a line begins with; 0 when it begins with no code of one.
char32_t ReadCharacter(std::string_view line) {
    const auto digits = std::ranges::find_if_not(line, IsHexDigit) - line.begin();
    return ParseHex(line.substr(0, static_cast<size_t>(digits))).value_or(0);
}

}  // namespace

PdfCidUnicode PdfCidUnicode::Load(std::string_view collection) {
    const std::string path = platform::FindCidToUnicodeFile(collection);
    const auto table = path.empty() ? std::nullopt : ReadFile(path);
    return table ? Parse(BytesAsText(*table)) : PdfCidUnicode();
}

PdfCidUnicode PdfCidUnicode::Parse(std::string_view table) {
    PdfCidUnicode cids;
    for (size_t start = 0; start < table.size() && cids.characters_.size() < kMostCids;) {
        const size_t end = FindLineEnd(table, start);
        cids.characters_.push_back(ReadCharacter(table.substr(start, end - start)));
        // A line ends with a line feed, a carriage return or both.
        start = end + (table.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return cids;
}

}  // namespace voxtrel::pdfparser
