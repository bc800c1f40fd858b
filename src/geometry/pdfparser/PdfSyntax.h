#pragma once

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/log/Losses.h"

/// What the file scanner and the content-stream scanner share. PDF mixes text with binary data, so
/// the reader holds both as strings of bytes.
namespace voxtrel::pdfparser {

/// Ends an import. LoadPdfOutlines catches it and logs its text.
struct PdfError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What a file holds that the reader passes over or draws otherwise, as sentences for the log.
struct PdfNotes {
    /// What the picture lacks, or shows otherwise than the file draws it.
    std::set<std::string> losses;
    /// What is drawn whole, but maybe not as the file's author saw it, such as a font drawn with
    /// an installed one in its place; each once, in the order met.
    LossList warnings;
};

constexpr bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

constexpr bool IsWhitespace(char c) {
    return c == ' ' || IsLineEnd(c) || c == '\t' || c == '\f' || c == '\0';
}

constexpr bool IsDelimiter(char c) {
    return c == '%' || c == '(' || c == ')' || c == '/' || c == '<' || c == '>' || c == '[' ||
           c == ']' || c == '{' || c == '}';
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Each of these returns a position at or after `position`: data.size() when the data ends first.

size_t SkipWhitespace(std::string_view data, size_t position);
/// The next carriage return or line feed.
size_t FindLineEnd(std::string_view data, size_t position);
/// The next whitespace or delimiter byte.
size_t FindTokenEnd(std::string_view data, size_t position);
/// The ")" or ">" that closes the string which opens at `position`.
size_t FindStringEnd(std::string_view data, size_t position);

/// The longest prefix of `token` that is a number; 0 when there is none or it is out of range.
float ParseNumber(std::string_view token);

}  // namespace voxtrel::pdfparser
