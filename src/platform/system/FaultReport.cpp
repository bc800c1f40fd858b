#include "platform/system/FaultReport.h"

#include <execinfo.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/system/HandlerUnwinding.h"
#include "platform/system/SignalChain.h"

// Defined where the program is built with a sanitizer, which knows the stack of its own frames.
extern "C" [[gnu::weak]] void __sanitizer_print_stack_trace();

namespace voxtrel::platform {
namespace {

/// The kernel keeps 15 characters of a thread's name, and an end.
constexpr size_t kThreadNameBytes = 16;

/// Text built in place, since a signal handler may not allocate.
class HandlerText {
    /// The longest line it writes: a signal, a process, an address, a thread and its name.
    static constexpr size_t kLineBytes = 512;
    /// The digits of a 64-bit number: 20 in decimal, with room to spare.
    static constexpr size_t kNumberDigits = 24;

public:
    HandlerText& operator<<(std::string_view text) {
        const size_t count = std::min(text.size(), text_.size() - size_);
        std::memcpy(text_.data() + size_, text.data(), count);
        size_ += count;
        return *this;
    }

    HandlerText& operator<<(uint64_t number) { return Number(number, kDecimal); }

    HandlerText& Hex(uint64_t number) {
        *this << "0x";
        return Number(number, kHexadecimal);
    }

    void WriteTo(int descriptor) const {
        for (size_t done = 0; done < size_;) {
            const ssize_t written = write(descriptor, text_.data() + done, size_ - done);
            if (written <= 0) return;
            done += static_cast<size_t>(written);
        }
    }

private:
    static constexpr int kDecimal = 10;
    static constexpr int kHexadecimal = 16;

    HandlerText& Number(uint64_t number, int base) {
        std::array<char, kNumberDigits> digits;
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number, base);
        return *this << std::string_view(digits.data(), end.ptr);
    }

    std::array<char, kLineBytes> text_;
    size_t size_ = 0;
};

}  // namespace

void ReportFatalFault(int signal, const siginfo_t* info) {
    std::array<char, kThreadNameBytes> thread{};
    prctl(PR_GET_NAME, thread.data());

    HandlerText line;
    const char* name = sigabbrev_np(signal);
    line << "SIG" << (name ? name : "?") << " ends process " << uint64_t(getpid()) << ": ";
    if (WasSent(info)) {
        line << "sent by process " << uint64_t(info ? info->si_pid : 0);
    } else {
        line << "at address ";
        line.Hex(reinterpret_cast<uintptr_t>(info->si_addr));
        line << " (code " << uint64_t(info->si_code) << ")";
    }
    line << ", on thread " << uint64_t(gettid()) << " \"" << thread.data() << "\". Its stack:\n";
    line.WriteTo(STDERR_FILENO);

    std::array<void*, kMaxHandlerFrames> frames;
    backtrace_symbols_fd(frames.data(), BacktraceInHandler(frames), STDERR_FILENO);
    if (!__sanitizer_print_stack_trace) return;
    // Its file and line outlive the build; its unwinder allocates, which a thread sanitizer
    // reports of itself.
    constexpr std::string_view kSanitizers =
        "As the sanitizer sees it (any calls that it finds unsafe in a signal handler are its "
        "own unwinder's):\n";
    static_cast<void>(write(STDERR_FILENO, kSanitizers.data(), kSanitizers.size()));
    RunWalk([](void*) { __sanitizer_print_stack_trace(); }, nullptr);
}

}  // namespace voxtrel::platform
