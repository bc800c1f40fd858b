#pragma once

/// The lines and numbers of OBJ and MTL text. Inline, because a large file has millions of each.

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

#include "foundation/text/TextLines.h"

namespace voxtrel::obj {

using voxtrel::ForEachLine;
using voxtrel::IsBlank;
using voxtrel::SkipBlanks;
using voxtrel::TakeUntil;

/// A statement's keyword is the run of these that starts its line.
inline bool IsKeywordLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline bool TakeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

/// Removes blanks and a number from the front of `text`. Without one, `value` stays as it is. A
/// number that is too large or not finite is 0.
template <typename Number>
[[gnu::always_inline]] inline bool TakeNumber(std::string_view& text, Number& value) {
    SkipBlanks(text);
    TakeChar(text, '+');

    Number parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error == std::errc::invalid_argument) return false;
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(parsed)) parsed = 0;
    }

    text.remove_prefix(end - text.data());
    value = parsed;
    return true;
}

}  // namespace voxtrel::obj
