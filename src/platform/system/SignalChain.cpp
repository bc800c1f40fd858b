#include "platform/system/SignalChain.h"

#include <pthread.h>
#include <ucontext.h>

#include <array>
#include <mutex>
#include <utility>

namespace voxtrel::platform {
namespace {

using SignalAction = struct sigaction;

/// What handled each signal before ours. Written before ours goes in, and read by our handlers.
std::array<SignalAction, NSIG> earlierActions;

bool IsDefaultOrIgnored(const SignalAction& action) {
    return !(action.sa_flags & SA_SIGINFO) &&
           (action.sa_handler == SIG_DFL || action.sa_handler == SIG_IGN);
}

/// The default ends the process: once the signal, blocked while our handler runs, is let through.
void DoTheDefault(int signal) {
    SignalAction byDefault{};
    byDefault.sa_handler = SIG_DFL;
    sigaction(signal, &byDefault, nullptr);
    raise(signal);
}

/// The mask that the system would have set for `earlier`: the interrupted code's, the handler's
/// own, and the signal itself unless it asked otherwise.
sigset_t MaskFor(int signal, const SignalAction& earlier, const void* context) {
    sigset_t mask;
    if (context) {
        mask = static_cast<const ucontext_t*>(context)->uc_sigmask;
    } else {
        pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    }
    sigorset(&mask, &mask, &earlier.sa_mask);
    if (!(earlier.sa_flags & SA_NODEFER)) sigaddset(&mask, signal);
    return mask;
}

void CallEarlier(int signal, siginfo_t* info, void* context, const SignalAction& earlier) {
    const sigset_t mask = MaskFor(signal, earlier, context);
    sigset_t ours;
    pthread_sigmask(SIG_SETMASK, &mask, &ours);
    if (earlier.sa_flags & SA_SIGINFO) {
        earlier.sa_sigaction(signal, info, context);
    } else {
        earlier.sa_handler(signal);
    }
    pthread_sigmask(SIG_SETMASK, &ours, nullptr);
}

}  // namespace

void TakeOverSignal(int signal, SignalHandler handler, int flags, TakeOver takeOver) {
    static std::mutex mutex;
    const std::scoped_lock lock(mutex);

    SignalAction current;
    if (sigaction(signal, nullptr, &current) != 0) return;
    if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == handler) return;
    if (takeOver == TakeOver::FromTheDefault &&
        (current.sa_flags & SA_SIGINFO || current.sa_handler != SIG_DFL)) {
        return;
    }

    earlierActions[signal] = current;
    SignalAction ours{};
    ours.sa_sigaction = handler;
    ours.sa_flags = SA_SIGINFO | flags;
    ours.sa_mask = current.sa_mask;
    sigaction(signal, &ours, nullptr);
}

bool IsHandledBefore(int signal) {
    return !IsDefaultOrIgnored(earlierActions[signal]);
}

void PassOn(int signal, siginfo_t* info, void* context, bool once) {
    SignalAction& kept = earlierActions[signal];
    // The system resets such a handler as it calls it.
    const bool forget = once || (kept.sa_flags & SA_RESETHAND);
    const SignalAction earlier = forget ? std::exchange(kept, {}) : kept;
    if (IsDefaultOrIgnored(earlier)) return DoTheDefault(signal);
    CallEarlier(signal, info, context, earlier);
}

}  // namespace voxtrel::platform
