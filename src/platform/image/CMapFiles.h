#pragma once

#include <string>
#include <string_view>

namespace voxtrel::platform {

/// The installed file of a predefined CMap, the table that takes the codes of a composite PDF font
/// to the glyphs of a character collection ("UniJIS-UCS2-H"); empty when none of that name is
/// installed, or the name could step outside the folders of CMaps.
std::string FindCMapFile(std::string_view name);

/// The installed table that gives the Unicode character of each glyph of a character collection
/// ("Adobe-Japan1"), one line a CID; empty when none is installed, or the name could step outside
/// its folder.
std::string FindCidToUnicodeFile(std::string_view collection);

}  // namespace voxtrel::platform
