#include "geometry/pdfparser/PdfStrings.h"

#include <charconv>

#include "geometry/pdfparser/PdfSyntax.h"

namespace voxtrel::pdfparser {
namespace {

constexpr size_t kMostOctalDigits = 3;

/// The byte that each letter after a backslash stands for. Any other character stands for itself.
constexpr struct {
    char letter, byte;
} kEscapes[] = {{'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'b', '\b'}, {'f', '\f'}};

constexpr bool IsOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

/// A line end is one byte, or a carriage return and a line feed together.
size_t LineEndLength(std::string_view text, size_t at) {
    return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

/// Whitespace between the digits counts for nothing, and a missing last digit is 0.
std::string DecodeHexString(std::string_view body) {
    std::string digits;
    for (const char c : body) {
        if (!IsWhitespace(c)) digits.push_back(c);
    }
    if (digits.size() % 2 != 0) digits.push_back('0');
    std::string bytes;
    for (size_t i = 0; i < digits.size(); i += 2) {
        uint8_t byte = 0;
        std::from_chars(digits.data() + i, digits.data() + i + 2, byte, 16);
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

/// An escape at `body[at]`, just after its backslash: appends the byte that it stands for and
/// returns how many characters it takes.
size_t DecodeEscape(std::string_view body, size_t at, std::string& bytes) {
    const char c = body[at];
    if (IsOctalDigit(c)) {
        size_t length = 1;
        while (length < kMostOctalDigits && at + length < body.size() &&
               IsOctalDigit(body[at + length])) {
            ++length;
        }
        unsigned value = 0;
        std::from_chars(body.data() + at, body.data() + at + length, value, 8);
        bytes.push_back(static_cast<char>(value));
        return length;
    }
    // A backslash before a line end joins the lines.
    if (IsLineEnd(c)) return LineEndLength(body, at);
    for (const auto& escape : kEscapes) {
        if (c == escape.letter) {
            bytes.push_back(escape.byte);
            return 1;
        }
    }
    bytes.push_back(c);
    return 1;
}

// A line end inside the string, of whatever kind, is one line feed.
std::string DecodeLiteralString(std::string_view body) {
    std::string bytes;
    for (size_t i = 0; i < body.size();) {
        const char c = body[i];
        if (c == '\\') {
            if (++i == body.size()) break;
            i += DecodeEscape(body, i, bytes);
        } else if (IsLineEnd(c)) {
            bytes.push_back('\n');
            i += LineEndLength(body, i);
        } else {
            bytes.push_back(c);
            ++i;
        }
    }
    return bytes;
}

}  // namespace

std::string DecodePdfString(std::string_view token) {
    const std::string_view body = token.substr(1, token.size() - 2);
    return token.front() == '<' ? DecodeHexString(body) : DecodeLiteralString(body);
}

}  // namespace voxtrel::pdfparser
