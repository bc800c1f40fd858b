#pragma once

#include <cstdarg>
#include <string>

namespace voxtrel {

/// printf into a string of any length. Numbers have a decimal point whatever the locale.
[[gnu::format(printf, 1, 2)]] std::string FormatText(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string FormatTextList(const char* format, va_list arguments);

}  // namespace voxtrel
