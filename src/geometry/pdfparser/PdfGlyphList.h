#pragma once

#include <optional>
#include <string_view>

namespace voxtrel::pdfparser {

/// The character whose code is all of `digits`, in hexadecimal; nothing when they are not all
/// hexadecimal digits, or name no character.
std::optional<char32_t> ParseHex(std::string_view digits);

/// The character that a glyph name stands for: a name of the Adobe Glyph List, "uniXXXX" or
/// "uXXXX" to "uXXXXXX", each maybe with a suffix after a full stop ("a.sc"). Nothing for any
/// other name. Safe on any thread.
std::optional<char32_t> GlyphNameToUnicode(std::string_view name);

/// The character of a glyph of ZapfDingbats, which names its glyphs "a1" to "a191"; nothing for
/// any other name. Safe on any thread.
std::optional<char32_t> DingbatNameToUnicode(std::string_view name);

}  // namespace voxtrel::pdfparser
