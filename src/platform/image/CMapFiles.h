#pragma once

#include <string>
#include <string_view>

namespace voxtrel::platform {

/// The installed file of a predefined CMap, the table that takes the codes of a composite PDF font
/// to the glyphs of a character collection ("UniJIS-UCS2-H"); empty when none of that name is
/// installed, or the name could step outside the folders of CMaps.
std::string FindCMapFile(std::string_view name);

}  // namespace voxtrel::platform
