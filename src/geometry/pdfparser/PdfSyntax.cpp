/*
 * Finds the bounds of tokens in raw PDF bytes by position, and turns number tokens into finite
 * floats. The scans keep no state and stop at the end of the data.
 */
#include "geometry/pdfparser/PdfSyntax.h"

#include <cmath>

#include "foundation/text/Text.h"

namespace voxtrel::pdfparser {

size_t SkipWhitespace(std::string_view data, size_t position) {
    while (position < data.size() && IsWhitespace(data[position])) ++position;
    return position;
}

size_t FindLineEnd(std::string_view data, size_t position) {
    while (position < data.size() && !IsLineEnd(data[position])) ++position;
    return position;
}

// Returns `position` itself when a delimiter stands there, so a caller that loops must step past
// it.
size_t FindTokenEnd(std::string_view data, size_t position) {
    while (position < data.size() && !IsWhitespace(data[position]) &&
           !IsDelimiter(data[position])) {
        ++position;
    }
    return position;
}

size_t FindStringEnd(std::string_view data, size_t position) {
    const char opener = data[position];
    const bool isLiteral = opener == '(';
    const char closer = isLiteral ? ')' : '>';
    // The opener at `position` raises the depth to 1, so in "(a(b)c)" the inner bracket only
    // brings it from 2 back to 1.
    for (size_t depth = 0; position < data.size(); ++position) {
        const char c = data[position];
        if (isLiteral && c == '\\') {
            ++position;
        } else if (c == opener) {
            ++depth;
        } else if (c == closer && --depth == 0) {
            return position;
        }
    }
    // A backslash as the last byte moves `position` past the end, so the size is returned instead.
    return data.size();
}

float ParseNumber(std::string_view token) {
    const float value = ParseLeadingFloat(token).value_or(0.0f);
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace voxtrel::pdfparser
