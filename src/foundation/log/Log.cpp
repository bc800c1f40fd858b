/*
 * Formats log lines for the debugger output and for a capture, when one is set. A mutex guards the
 * captured text.
 */
#include "foundation/log/Log.h"

#include <atomic>
#include <mutex>

#include "foundation/text/Format.h"
#include "platform/system/Process.h"

namespace voxtrel {
namespace {

constexpr size_t kLongestMessage = 49151;

std::mutex captureMutex;
std::atomic<std::string*> capturedText = nullptr;

}  // namespace

void LogMessage(const char* format, ...) {
    // Spares the formatting when nobody would receive the line.
    if (!capturedText && !platform::IsDebugOutputOn()) return;

    va_list arguments;
    va_start(arguments, format);
    const std::string line = FormatTextList(format, arguments).substr(0, kLongestMessage);
    va_end(arguments);

    platform::WriteDebugOutput(line);
    const std::scoped_lock lock(captureMutex);
    // The pointer is read again under the lock, because the capture may have ended since the first
    // check.
    if (std::string* text = capturedText) (*text += line) += '\n';
}

LogCapture::LogCapture() {
    capturedText = &text_;
}

LogCapture::~LogCapture() {
    const std::scoped_lock lock(captureMutex);
    capturedText = nullptr;
}

std::string LogCapture::Text() const {
    const std::scoped_lock lock(captureMutex);
    return text_;
}

}  // namespace voxtrel
