#pragma once

/// The lines of text files whose statements are read line by line, such as OBJ and MTL files.
/// Everything that looks at such a file's statements splits it here, so that all of them see the
/// same lines. Inline, because a large file has millions of them.

#include <string_view>
#include <type_traits>

namespace voxtrel {

/// Some editors write it at the start of UTF-8 text.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

inline std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    return text;
}

/// Removes the text up to and including the first `separator`, and returns it without that.
inline std::string_view TakeUntil(std::string_view& text, char separator) {
    const std::string_view taken = text.substr(0, text.find(separator));
    text.remove_prefix(taken.size() < text.size() ? taken.size() + 1 : taken.size());
    return taken;
}

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

inline void SkipBlanks(std::string_view& text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
}

/// Calls `visit` with each line that holds more than blanks, without the blanks that indent it.
/// Lines end at "\n" or "\r"; a byte order mark before the first is no part of it. A `visit` that
/// returns a bool ends the walk by returning false.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    text = WithoutByteOrderMark(text);
    while (!text.empty()) {
        for (std::string_view run = TakeUntil(text, '\n'); !run.empty();) {
            std::string_view line = TakeUntil(run, '\r');
            SkipBlanks(line);
            if (line.empty()) continue;
            if constexpr (std::is_same_v<std::invoke_result_t<Visit&, std::string_view>, bool>) {
                if (!visit(line)) return;
            } else {
                visit(line);
            }
        }
    }
}

}  // namespace voxtrel
