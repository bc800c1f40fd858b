#pragma once

/// UTF-8 is the system's form for every name and path. Nothing here depends on the locale.

#include <optional>
#include <string>
#include <string_view>

namespace voxtrel {

/// Conversions that put U+FFFD in the place of whatever is malformed.
std::u16string Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::u16string_view text);
std::u32string Utf8ToCodePoints(std::string_view text);
void AppendUtf8(std::string& text, char32_t codePoint);

bool IsValidUtf8(std::string_view text);

/// Whether a byte of UTF-8 continues a character rather than starts one.
bool IsUtf8Continuation(char byte);
/// Whether a unit of UTF-16 is the second of a surrogate pair.
bool IsLowSurrogate(char32_t unit);

/// These know the case of ASCII letters only.
std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// Without leading and trailing blanks, tabs and line ends.
std::string_view Trim(std::string_view text);

/// The number that a text starts with, which may have a plus sign; none where it starts with no
/// number, or with one beyond the range of a float. "inf" and "nan" are numbers.
std::optional<float> ParseLeadingFloat(std::string_view text);

}  // namespace voxtrel
