#pragma once

#include <string>
#include <string_view>

namespace voxtrel::standalone {

/// What a line quotes of a text from the document: the text, or for a long one its start and "…",
/// so that a key or a value of a hundred thousand characters does not bury the reason.
std::string Excerpt(std::string_view text);

}  // namespace voxtrel::standalone
