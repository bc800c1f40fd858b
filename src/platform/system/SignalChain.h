#pragma once

// Shared by the sources of this folder; not part of the layer's interface.
//
// The effect lives in its host's process, where the host and the libraries that loaded before us
// (LLVM, OpenCL drivers, sanitizers) may have handlers of their own. Whoever here handles a signal
// takes it over through this file, which keeps what handled it before, and hands the signal on
// as the system would have handed it to that.

#include <signal.h>

#include <array>

namespace voxtrel::platform {

/// The faults of the processor, and a program's own abort or trap: raised by the code that runs,
/// and by default the end of the process, with a core.
inline constexpr std::array kFaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};

/// The signals whose default ends the process, and which a user or a farm sends to end a render.
inline constexpr std::array kEndingSignals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGXCPU, SIGXFSZ};

/// Which of our entries a signal came in by. Each time ours goes in front of another handler it
/// goes in by an entry of its own, which leads on to that handler. A handler that came in front
/// of ours later kept the entry it found, and hands a signal back to it, by calling it or by
/// putting it back: that entry leads on to what came before, never to that handler again.
struct SignalEntry {
    int depth;  ///< 1 for the entry over what the host had set, one more for each since.
};

/// Sent by a process (kill, raise, sigqueue), rather than raised by what the processor ran into.
inline bool WasSent(const siginfo_t* info) {
    return !info || info->si_code <= 0;
}

using SignalHandler = void (*)(int signal, siginfo_t* info, void* context, SignalEntry entry);

enum class TakeOver {
    /// Only where nothing handles the signal yet: the host's handler, or its choice to ignore the
    /// signal, stays as the host set it.
    FromTheDefault,
    /// From whatever handles it, so that `PassOn` gives the signal to that. Taken again where
    /// another handler has come in since, and at once where the handler before ours puts another
    /// in while it handles the signal.
    FromAnyHandler,
};

/// Puts `handler` in front of `signal`, with SA_SIGINFO and `flags`, and with the signals blocked
/// that the handler before ours had blocked. A signal has one handler of ours. Safe on any thread.
void TakeOverSignal(int signal, SignalHandler handler, int flags, TakeOver takeOver);

/// Whether `PassOn` would end the process: nothing handled the signal before ours, or what did
/// ignores it and the processor raised it, which the system does not let go on, or it goes to a
/// sanitizer's handler, which ends the process with its report.
bool PassingOnEnds(int signal, const siginfo_t* info, SignalEntry entry);

/// Calls from our handler what handled `signal` before, as the system would have called it: every
/// time, under its mask, and only once where it asked to be reset. With nothing there, does the
/// default (the process ends with the signal as its status, once our handler returns); where it
/// was ignored, a signal that a process sent stays ignored.
void PassOn(int signal, siginfo_t* info, void* context, SignalEntry entry);

}  // namespace voxtrel::platform
