#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace voxtrel::pdfparser {

/// The Unicode character of each glyph of a predefined character collection ("Adobe-Japan1"), by
/// its CID, from the table installed for it. A font of such a collection that the file does not
/// embed is drawn through it with an installed font of the collection's language.
class PdfCidUnicode {
public:
    /// Empty when no table of that collection is installed, or it cannot be read.
    static PdfCidUnicode Load(std::string_view collection);
    /// Reads a table: one line a CID from 0 on, each the character's code in hexadecimal digits; 0
    /// or anything else for none.
    static PdfCidUnicode Parse(std::string_view table);

    bool IsEmpty() const { return characters_.empty(); }

    /// 0 for a CID that the table leaves out.
    char32_t Find(uint32_t cid) const { return cid < characters_.size() ? characters_[cid] : 0; }

private:
    std::vector<char32_t> characters_;
};

}  // namespace voxtrel::pdfparser
