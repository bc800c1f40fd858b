#pragma once

#include <string>
#include <string_view>

namespace voxtrel::pdfparser {

/// The bytes of a string token of a content stream, given with its brackets: a literal with its
/// escapes undone, or hexadecimal digits two to a byte. Which codes the bytes hold is the font's
/// to say.
std::string DecodePdfString(std::string_view token);

}  // namespace voxtrel::pdfparser
