#pragma once

/// The lines and numbers of OBJ and MTL text. Inline, because a large file has millions of each.

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace voxtrel::obj {

/// Removes the text up to and including the first `separator`, and returns it without that.
inline std::string_view TakeUntil(std::string_view& text, char separator) {
    const std::string_view taken = text.substr(0, text.find(separator));
    text.remove_prefix(taken.size() < text.size() ? taken.size() + 1 : taken.size());
    return taken;
}

/// Calls `visit` with each line that is not empty. Lines end at "\n" or "\r".
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    while (!text.empty()) {
        for (std::string_view run = TakeUntil(text, '\n'); !run.empty();) {
            if (const std::string_view line = TakeUntil(run, '\r'); !line.empty()) visit(line);
        }
    }
}

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

inline void SkipBlanks(std::string_view& text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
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
