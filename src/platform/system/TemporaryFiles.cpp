#include "platform/system/TemporaryFiles.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/system/CrashGuard.h"

namespace voxtrel::platform {

/// A mark's place. A signal handler reads it while any thread may be filling or freeing another,
/// so a slot is armed only once its path is complete.
struct TemporaryFileSlot {
    enum State : int { Free, Busy, Armed };

    std::atomic<int> state = Free;
    std::array<char, PATH_MAX> path;
};

namespace {

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler reads the slots");

/// The signals whose default ends the process, and which a user or a farm sends to end a render.
constexpr std::array kEndingSignals = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGXCPU, SIGXFSZ};

using SignalAction = struct sigaction;

std::array<TemporaryFileSlot, TemporaryFileMark::kMarkCount> slots;
std::array<SignalAction, NSIG> earlierActions;

/// Removes the files, and then does what was done before: a handler of a library that loaded
/// earlier, or the default, which ends the process with this signal as its status.
void OnEndingSignal(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    RemoveMarkedFiles();
    const SignalAction& earlier = earlierActions[signal];
    if (earlier.sa_flags & SA_SIGINFO) {
        earlier.sa_sigaction(signal, info, context);
    } else if (earlier.sa_handler != SIG_DFL && earlier.sa_handler != SIG_IGN) {
        earlier.sa_handler(signal);
    } else {
        SignalAction byDefault{};
        byDefault.sa_handler = SIG_DFL;
        sigaction(signal, &byDefault, nullptr);
        // Delivered once this handler returns, since the signal is blocked until then.
        raise(signal);
    }
    errno = savedErrno;
}

/// A signal that the process ignores, as one started by nohup ignores SIGHUP, stays ignored.
void InstallHandlers() {
    SignalAction ours{};
    ours.sa_sigaction = OnEndingSignal;
    ours.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&ours.sa_mask);
    for (const int signal : kEndingSignals) {
        SignalAction current;
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        earlierActions[signal] = current;
        sigaction(signal, &ours, nullptr);
    }
}

TemporaryFileSlot* TakeSlot(const std::string& path) {
    if (path.size() >= PATH_MAX) return nullptr;
    for (TemporaryFileSlot& slot : slots) {
        int free = TemporaryFileSlot::Free;
        if (!slot.state.compare_exchange_strong(free, TemporaryFileSlot::Busy)) continue;
        std::memcpy(slot.path.data(), path.c_str(), path.size() + 1);
        slot.state.store(TemporaryFileSlot::Armed);
        return &slot;
    }
    return nullptr;
}

/// The owner's frames were abandoned by a fault, and with them the end of its mark.
void RemoveAfterFault(void* resource) {
    auto& slot = *static_cast<TemporaryFileSlot*>(resource);
    unlink(slot.path.data());
    slot.state.store(TemporaryFileSlot::Free);
}

}  // namespace

void TemporaryFileMark::Begin(const std::string& path) {
    End();
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    slot_ = TakeSlot(path);
    if (slot_) AddCrashCleanup(RemoveAfterFault, slot_);
}

void TemporaryFileMark::End() {
    if (!slot_) return;
    RemoveCrashCleanup(slot_);
    slot_->state.store(TemporaryFileSlot::Free);
    slot_ = nullptr;
}

void RemoveMarkedFiles() {
    for (TemporaryFileSlot& slot : slots) {
        if (slot.state.load() == TemporaryFileSlot::Armed) unlink(slot.path.data());
    }
}

}  // namespace voxtrel::platform
