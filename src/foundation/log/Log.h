#pragma once

#include <string>
#include <string_view>

namespace voxtrel {

/// Writes one line, formatted as by printf, to the debugger output. Safe on any thread.
[[gnu::format(printf, 1, 2)]] void LogMessage(const char* format, ...);

/// Collects the lines that any thread logs while it lives. One at a time.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Everything so far, a line each.
    std::string Text() const;
    bool Contains(std::string_view part) const { return Text().find(part) != std::string::npos; }

private:
    std::string text_;
};

}  // namespace voxtrel
