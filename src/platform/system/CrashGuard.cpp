#include "platform/system/CrashGuard.h"

#include <execinfo.h>
#include <setjmp.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/system/FaultReport.h"
#include "platform/system/HandlerUnwinding.h"
#include "platform/system/SignalChain.h"
#include "platform/system/TemporaryFiles.h"
#include "platform/system/ViewGuard.h"

namespace voxtrel::platform {
namespace {

constexpr size_t kSignalStackBytes = 256 * 1024;

struct Cleanup {
    void (*release)(void*);
    void* resource;
    uint64_t serial;
};

/// Where a fault lands, and what the handler saw on the way.
struct Landing {
    sigjmp_buf jump;
    int signal = 0;
    int frameCount = 0;
    std::array<void*, kMaxHandlerFrames> frames;
};

thread_local Landing* innermostLanding = nullptr;
thread_local std::vector<Cleanup> cleanups;
thread_local uint64_t nextCleanupSerial = 0;

/// A fault on an unguarded thread belongs to whoever handled such faults before us, every time: a
/// host's handler may mend it and go on (a collector's or a JIT's guard pages), and its saves go on
/// with it. Half-written files go only where the fault ends the process, which then says why.
void PassFaultOn(int signal, siginfo_t* info, void* context, SignalEntry entry) {
    if (PassingOnEnds(signal, info, entry)) {
        RemoveMarkedFiles();
        ReportFatalFault(signal, info);
    }
    PassOn(signal, info, context, entry);
}

void OnFault(int signal, siginfo_t* info, void* context, SignalEntry entry) {
    EndFaultedWalk(signal);
    // A file that another program shortened under its mapping.
    if (signal == SIGBUS && info->si_code == BUS_ADRERR && PatchCutView(info->si_addr)) return;
    Landing* landing = innermostLanding;
    if (!landing) return PassFaultOn(signal, info, context, entry);
    landing->signal = signal;
    landing->frameCount = BacktraceInHandler(landing->frames);
    siglongjmp(landing->jump, 1);
}

/// Checked at every guard, since drivers install handlers of their own whenever they load.
void InstallHandlers(std::span<const int> signals = kFaultSignals) {
    static std::mutex mutex;
    const std::scoped_lock lock(mutex);

    LoadUnwinder();
    for (const int signal : signals) {
        TakeOverSignal(signal, OnFault, SA_ONSTACK, TakeOver::FromAnyHandler);
    }
}

/// A stack for the handler, without which a stack overflow could not be caught.
class SignalStack {
public:
    SignalStack() {
        stack_t current;
        if (sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE)) return;
        memory_ = std::make_unique_for_overwrite<char[]>(kSignalStackBytes);
        const stack_t ours{.ss_sp = memory_.get(), .ss_size = kSignalStackBytes};
        sigaltstack(&ours, nullptr);
    }

    ~SignalStack() {
        const stack_t none{.ss_flags = SS_DISABLE};
        if (memory_) sigaltstack(&none, nullptr);
    }

private:
    std::unique_ptr<char[]> memory_;
};

std::string DescribeFrames(const Landing& landing) {
    const std::unique_ptr<char*, void (*)(void*)> names(
        backtrace_symbols(landing.frames.data(), landing.frameCount), std::free);
    if (!names) return {};
    std::string text;
    for (const char* name : std::span(names.get(), landing.frameCount)) (text += name) += '\n';
    return text;
}

void RunCleanupsSince(uint64_t firstSerial) {
    while (!cleanups.empty() && cleanups.back().serial >= firstSerial) {
        const Cleanup cleanup = cleanups.back();
        cleanups.pop_back();
        cleanup.release(cleanup.resource);
    }
}

std::optional<std::string> RunCatchingExceptions(const std::function<void()>& body) {
    try {
        body();
        return std::nullopt;
    } catch (const std::exception& error) {
        return std::string("Exception: ") + error.what();
    } catch (...) {
        return "Unknown exception";
    }
}

}  // namespace

std::optional<Crash> RunGuarded(const std::function<void()>& body) {
    thread_local const SignalStack signalStack;
    InstallHandlers();

    // On the heap, because a local that changes after sigsetjmp is undefined after the jump.
    const auto landing = std::make_unique<Landing>();
    Landing* const outerLanding = innermostLanding;
    const uint64_t firstSerial = nextCleanupSerial;

    if (sigsetjmp(landing->jump, /*savemask=*/1) != 0) {
        innermostLanding = outerLanding;
        RunCleanupsSince(firstSerial);
        return Crash{strsignal(landing->signal), DescribeFrames(*landing)};
    }

    innermostLanding = landing.get();
    const std::optional<std::string> exception = RunCatchingExceptions(body);
    innermostLanding = outerLanding;
    if (!exception) return std::nullopt;

    RunCleanupsSince(firstSerial);
    landing->frameCount = backtrace(landing->frames.data(), kMaxHandlerFrames);
    return Crash{*exception, DescribeFrames(*landing)};
}

void InstallBusErrorHandler() {
    constexpr std::array kBusError = {SIGBUS};
    InstallHandlers(kBusError);
}

void AddCrashCleanup(void (*release)(void*), void* resource) {
    cleanups.push_back({release, resource, nextCleanupSerial++});
}

void RemoveCrashCleanup(void* resource) {
    const auto latest =
        std::ranges::find(cleanups.rbegin(), cleanups.rend(), resource, &Cleanup::resource);
    if (latest != cleanups.rend()) cleanups.erase(std::prev(latest.base()));
}

void RecoverableMutex::lock() {
    mutex_.lock();
    NoteHeld();
}

bool RecoverableMutex::try_lock() {
    if (!mutex_.try_lock()) return false;
    NoteHeld();
    return true;
}

void RecoverableMutex::unlock() {
    if (innermostLanding) RemoveCrashCleanup(this);
    mutex_.unlock();
}

void RecoverableMutex::NoteHeld() {
    // Outside a guard there is nothing to recover, and at exit the list may already be gone.
    if (!innermostLanding) return;
    AddCrashCleanup([](void* self) { static_cast<RecoverableMutex*>(self)->mutex_.unlock(); },
                    this);
}

}  // namespace voxtrel::platform
