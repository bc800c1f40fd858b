#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace c4d {

enum class TextEncoding {
    Windows1252 = 0,  ///< with "\uXXXX" escapes when decoding
    Utf8 = 4,         ///< one unit a character: nothing beyond the basic plane
};

/// Decodes the character at `index`, which must lie inside the text, and moves `index` past it.
/// What has no unit becomes an underscore.
char16_t DecodeTextUnit(std::string_view text, size_t& index, TextEncoding encoding);

/// Appends the one to three bytes of a unit.
void EncodeTextUnit(char16_t unit, TextEncoding encoding, std::string& text);

/// Folds a to z and the three German umlauts; paths compare by it.
char16_t ToUpperUnit(char16_t unit);

}  // namespace c4d
