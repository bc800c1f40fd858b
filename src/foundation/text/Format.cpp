/*
 * Formats in two passes, measuring and then writing, with one PlainLocale in scope for both.
 */
#include "foundation/text/Format.h"

#include <algorithm>
#include <cstdio>

#include "platform/system/PlainLocale.h"

namespace voxtrel {

std::string FormatText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatTextList(format, arguments);
    va_end(arguments);
    return text;
}

std::string FormatTextList(const char* format, va_list arguments) {
    const platform::PlainLocale plainLocale;
    va_list forMeasuring;
    // The first pass uses up its list, so it gets a copy.
    va_copy(forMeasuring, arguments);
    // A formatting error is negative and gives an empty string.
    std::string text(std::max(std::vsnprintf(nullptr, 0, format, forMeasuring), 0), '\0');
    va_end(forMeasuring);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

}  // namespace voxtrel
