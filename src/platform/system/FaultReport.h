#pragma once

// Shared by the sources of this folder; not part of the layer's interface.

#include <signal.h>

namespace voxtrel::platform {

/// Says on standard error that `signal` ends the process: which signal, where it struck or who
/// sent it, on which thread, and the stack that led there, as the unwinder and any sanitizer see
/// it. The system's default says nothing, and a thread sanitizer's handler that is handed the
/// fault from inside ours stops its report before the stack ("nested bug in the same thread"), so
/// without this a fault outside every guard ends the process without saying where. Written with
/// system calls alone, from a signal handler, once the unwinder has been loaded.
void ReportFatalFault(int signal, const siginfo_t* info);

}  // namespace voxtrel::platform
