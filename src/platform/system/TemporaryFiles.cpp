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
/// no handler holds. A fault may free it while its mark lives on, and another mark may take it
/// then: each taking has a number of its own, and a mark frees only the taking that is its own.
struct TemporaryFileSlot {
    enum State : uint64_t { Free, Filling, Armed, Removing };
    static constexpr uint64_t kStateBits = 0b11;
    static constexpr uint64_t kOneTaking = 0b100;

    /// The state in its lowest bits, and above them how often the slot has been taken.
    std::atomic<uint64_t> word = Free;
    std::array<char, PATH_MAX> path;
};

namespace {

using Slot = TemporaryFileSlot;

static_assert(std::atomic<uint64_t>::is_always_lock_free, "a signal handler reads the slots");

std::array<Slot, TemporaryFileMark::kMarkCount> slots;

/// Taken over only where the signal would end the process: a host that handles it, or ignores it
/// as one started by nohup ignores SIGHUP, goes on with its files, its flags and its interrupted
/// calls as it set them.
void OnEndingSignal(int signal, siginfo_t* info, void* context, SignalEntry entry) {
    const int savedErrno = errno;
    if (PassingOnEnds(signal, info, entry)) RemoveMarkedFiles();
    PassOn(signal, info, context, entry);
    errno = savedErrno;
}

void InstallHandlers() {
    for (const int signal : kEndingSignals) {
        TakeOverSignal(signal, OnEndingSignal, 0, TakeOver::FromTheDefault);
    }
}

uint64_t StateOf(uint64_t word) {
    return word & Slot::kStateBits;
}

uint64_t TakingOf(uint64_t word) {
    return word & ~Slot::kStateBits;
}

struct Taken {
    Slot* slot = nullptr;
    uint64_t ticket = 0;
};

Taken TakeSlot(const std::string& path) {
    if (path.size() >= PATH_MAX) return {};
    for (Slot& slot : slots) {
        uint64_t word = slot.word.load();
        if (StateOf(word) != Slot::Free) continue;
        const uint64_t taking = TakingOf(word) + Slot::kOneTaking;
        if (!slot.word.compare_exchange_strong(word, taking | Slot::Filling)) continue;
        std::memcpy(slot.path.data(), path.c_str(), path.size() + 1);
        slot.word.store(taking | Slot::Armed);
        return {&slot, taking | Slot::Armed};
    }
    return {};
}

/// Whether the taking of `ticket` still holds the slot: a fault gives it back behind its mark.
bool StillHolds(const Slot& slot, uint64_t ticket) {
    const uint64_t word = slot.word.load();
    return TakingOf(word) == TakingOf(ticket) && StateOf(word) != Slot::Free;
}

/// Frees the slot where the taking of `ticket` still holds it, once no handler is removing its
/// file: on another thread it is waited out, and one on this thread has finished before this runs.
void GiveBack(Slot& slot, uint64_t ticket) {
    const uint64_t armed = TakingOf(ticket) | Slot::Armed;
    for (uint64_t word = armed;
         !slot.word.compare_exchange_weak(word, TakingOf(ticket) | Slot::Free); word = armed) {
        if (TakingOf(word) != TakingOf(ticket) || StateOf(word) == Slot::Free) return;
        if (StateOf(word) == Slot::Removing) std::this_thread::yield();
    }
}

/// The owner's frames were abandoned by a fault, and with them the end of its mark. The slot is
/// still the owner's, since only its own thread gives it back.
void RemoveAfterFault(void* resource) {
    auto& slot = *static_cast<Slot*>(resource);
    const uint64_t ticket = slot.word.load();
    unlink(slot.path.data());
    GiveBack(slot, ticket);
}

}  // namespace

void TemporaryFileMark::Begin(const std::string& path) {
    End();
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    const Taken taken = TakeSlot(path);
    slot_ = taken.slot;
    ticket_ = taken.ticket;
    if (slot_) AddCrashCleanup(RemoveAfterFault, slot_);
}

void TemporaryFileMark::End() {
    if (!slot_) return;
    // Where a fault has given the slot back, its cleanup has run, and the slot may be another's.
    if (StillHolds(*slot_, ticket_)) {
        RemoveCrashCleanup(slot_);
        GiveBack(*slot_, ticket_);
    }
    slot_ = nullptr;
}

void RemoveMarkedFiles() {
    for (Slot& slot : slots) {
        const uint64_t armed = slot.word.load();
        if (StateOf(armed) != Slot::Armed) continue;
        uint64_t word = armed;
        if (!slot.word.compare_exchange_strong(word, TakingOf(armed) | Slot::Removing)) continue;
        unlink(slot.path.data());
        slot.word.store(armed);
    }
}

}  // namespace voxtrel::platform
