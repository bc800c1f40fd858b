#include "platform/system/SignalChain.h"

#include <dlfcn.h>
#include <pthread.h>
#include <sys/auxv.h>
#include <ucontext.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

// Defined where the program is built with a sanitizer: it tells which library holds the runtime.
extern "C" [[gnu::weak]] void __sanitizer_print_stack_trace();

namespace voxtrel::platform {
namespace {

using SignalAction = struct sigaction;
using Entry = void (*)(int signal, siginfo_t* info, void* context);

/// How often ours may go in front of another handler of one signal. A driver that hands the signal
/// back as it goes puts back the entry it found, and so takes none for good: this is reached only
/// where handlers keep coming in over ours, and then the latest of them stays in front.
constexpr int kMaxDepth = 8;

/// What handled one signal before ours, oldest first: our entry of depth d leads on to
/// `earlier[d - 1]`, and the entry of depth `depth` is the one in front.
struct Chain {
    std::array<SignalAction, kMaxDepth> earlier{};
    /// Where `earlier` is a sanitizer's handler, which ends the process whatever the fault.
    std::array<bool, kMaxDepth> earlierIsSanitizers{};
    std::atomic<int> depth = 0;
    std::atomic<SignalHandler> handler = nullptr;
    int flags = 0;
    TakeOver takeOver = TakeOver::FromTheDefault;
    /// Held while the chain changes. A signal handler only tries it: what it would have changed
    /// is changed at the next take-over.
    std::atomic_flag changing;
};

static_assert(std::atomic<int>::is_always_lock_free, "signal handlers read the chains");
static_assert(std::atomic<SignalHandler>::is_always_lock_free, "signal handlers read the chains");

std::array<Chain, NSIG> chains;

template <int Depth>
void EnterAt(int signal, siginfo_t* info, void* context) {
    chains[signal].handler.load()(signal, info, context, SignalEntry{Depth});
}

template <int... Depths>
constexpr std::array<Entry, sizeof...(Depths)> MakeEntries(std::integer_sequence<int, Depths...>) {
    return {EnterAt<Depths + 1>...};
}

constexpr std::array<Entry, kMaxDepth> kEntries =
    MakeEntries(std::make_integer_sequence<int, kMaxDepth>());

/// The depth of our entry that `action` calls, or 0 where it calls another's handler.
int DepthOf(const SignalAction& action) {
    if (!(action.sa_flags & SA_SIGINFO)) return 0;
    const auto entry = std::ranges::find(kEntries, action.sa_sigaction);
    return entry == kEntries.end() ? 0 : static_cast<int>(entry - kEntries.begin()) + 1;
}

bool Is(const SignalAction& action, void (*disposition)(int)) {
    return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == disposition;
}

/// The start of the library or program that holds `code`, or null.
const void* ModuleOf(const void* code) {
    Dl_info module;
    return dladdr(code, &module) != 0 ? module.dli_fbase : nullptr;
}

/// Whether `action` is the handler of the sanitizer runtime that the program was built with. A
/// runtime linked into the program itself cannot be told from the program's own handlers, and
/// counts as the program's.
bool IsSanitizers(const SignalAction& action) {
    if (!__sanitizer_print_stack_trace || !(action.sa_flags & SA_SIGINFO)) return false;
    const void* runtime = ModuleOf(reinterpret_cast<const void*>(__sanitizer_print_stack_trace));
    const void* program = ModuleOf(reinterpret_cast<const void*>(getauxval(AT_PHDR)));
    return runtime && runtime != program &&
           ModuleOf(reinterpret_cast<const void*>(action.sa_sigaction)) == runtime;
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

/// Puts ours in front of `current`, by an entry that leads on to it.
void PutInFrontOf(int signal, Chain& chain, const SignalAction& current) {
    const int depth = chain.depth.load();
    if (depth == kMaxDepth) return;
    chain.earlier[depth] = current;
    chain.earlierIsSanitizers[depth] = IsSanitizers(current);
    SignalAction ours{};
    ours.sa_sigaction = kEntries[depth];
    ours.sa_flags = SA_SIGINFO | chain.flags;
    ours.sa_mask = current.sa_mask;
    chain.depth.store(depth + 1);
    sigaction(signal, &ours, nullptr);
}

/// Brings the chain in line with what handles the signal now. Called with `changing` held.
void FollowChanges(int signal, Chain& chain) {
    SignalAction current;
    if (sigaction(signal, nullptr, &current) != 0) return;
    const int depth = DepthOf(current);
    if (depth > 0) {
        // One of our entries, put back by a handler that came in after it and has gone: those
        // after that entry have gone with it.
        chain.depth.store(depth);
        return;
    }
    if (chain.takeOver == TakeOver::FromTheDefault && !Is(current, SIG_DFL)) return;
    PutInFrontOf(signal, chain, current);
}

}  // namespace

void TakeOverSignal(int signal, SignalHandler handler, int flags, TakeOver takeOver) {
    Chain& chain = chains[signal];
    while (chain.changing.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    chain.handler.store(handler);
    chain.flags = flags;
    chain.takeOver = takeOver;
    FollowChanges(signal, chain);
    chain.changing.clear(std::memory_order_release);
}

bool PassingOnEnds(int signal, const siginfo_t* info, SignalEntry entry) {
    const Chain& chain = chains[signal];
    const SignalAction& earlier = chain.earlier[entry.depth - 1];
    return Is(earlier, SIG_DFL) || (Is(earlier, SIG_IGN) && !WasSent(info)) ||
           chain.earlierIsSanitizers[entry.depth - 1];
}

void PassOn(int signal, siginfo_t* info, void* context, SignalEntry entry) {
    Chain& chain = chains[signal];
    SignalAction& kept = chain.earlier[entry.depth - 1];
    if (Is(kept, SIG_DFL) || Is(kept, SIG_IGN)) {
        if (PassingOnEnds(signal, info, entry)) DoTheDefault(signal);
        return;
    }
    const SignalAction earlier = kept;
    // The system resets such a handler as it calls it.
    if (earlier.sa_flags & SA_RESETHAND) kept = SignalAction{};
    CallEarlier(signal, info, context, earlier);

    // It may have put in another handler, or handed the signal back to an entry of ours.
    if (chain.changing.test_and_set(std::memory_order_acquire)) return;
    FollowChanges(signal, chain);
    chain.changing.clear(std::memory_order_release);
}

}  // namespace voxtrel::platform
