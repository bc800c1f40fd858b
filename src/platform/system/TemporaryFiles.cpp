#include "platform/system/TemporaryFiles.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/system/CrashGuard.h"
#include "platform/system/SignalChain.h"

namespace voxtrel::platform {

/// A mark's place. A signal handler may read it on any thread while its owner ends it, so the
/// handler claims an armed slot before it reads the path, and the owner frees only a slot that
/// no handler holds.
struct TemporaryFileSlot {
    enum State : int { Free, Filling, Armed, Removing };

    std::atomic<int> state = Free;
    std::array<char, PATH_MAX> path;
};

namespace {

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler reads the slots");

std::array<TemporaryFileSlot, TemporaryFileMark::kMarkCount> slots;

/// Taken over only where the signal would end the process: a host that handles it, or ignores it
/// as one started by nohup ignores SIGHUP, goes on with its files, its flags and its interrupted
/// calls as it set them.
void OnEndingSignal(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    RemoveMarkedFiles();
    PassOn(signal, info, context);
    errno = savedErrno;
}

void InstallHandlers() {
    for (const int signal : kEndingSignals) {
        TakeOverSignal(signal, OnEndingSignal, 0, TakeOver::FromTheDefault);
    }
}

TemporaryFileSlot* TakeSlot(const std::string& path) {
    if (path.size() >= PATH_MAX) return nullptr;
    for (TemporaryFileSlot& slot : slots) {
        int free = TemporaryFileSlot::Free;
        if (!slot.state.compare_exchange_strong(free, TemporaryFileSlot::Filling)) continue;
        std::memcpy(slot.path.data(), path.c_str(), path.size() + 1);
        slot.state.store(TemporaryFileSlot::Armed);
        return &slot;
    }
    return nullptr;
}

/// Waits out a handler that is removing the file on another thread; one on this thread has
/// finished before this goes on.
void FreeSlot(TemporaryFileSlot& slot) {
    for (int armed = TemporaryFileSlot::Armed;
         !slot.state.compare_exchange_weak(armed, TemporaryFileSlot::Free);
         armed = TemporaryFileSlot::Armed) {
        std::this_thread::yield();
    }
}

/// The owner's frames were abandoned by a fault, and with them the end of its mark.
void RemoveAfterFault(void* resource) {
    auto& slot = *static_cast<TemporaryFileSlot*>(resource);
    unlink(slot.path.data());
    FreeSlot(slot);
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
    FreeSlot(*slot_);
    slot_ = nullptr;
}

void RemoveMarkedFiles() {
    for (TemporaryFileSlot& slot : slots) {
        int armed = TemporaryFileSlot::Armed;
        if (!slot.state.compare_exchange_strong(armed, TemporaryFileSlot::Removing)) continue;
        unlink(slot.path.data());
        slot.state.store(TemporaryFileSlot::Armed);
    }
}

}  // namespace voxtrel::platform
