#include "platform/system/HandlerUnwinding.h"

#include <execinfo.h>
#include <pthread.h>
#include <setjmp.h>
#include <signal.h>

#include <algorithm>
#include <array>

namespace voxtrel::platform {
namespace {

/// A read where nothing is mapped, or that the mapping forbids; a read past the end of a file.
constexpr std::array kReadFaults = {SIGSEGV, SIGBUS};

thread_local sigjmp_buf* walkLanding = nullptr;

struct Backtrace {
    std::span<void*> frames;
    int count = 0;
};

}  // namespace

void LoadUnwinder() {
    [[maybe_unused]] static const int loaded = [] {
        void* frame;
        return backtrace(&frame, 1);
    }();
}

bool RunWalk(void (*walk)(void*), void* context) {
    sigjmp_buf landing;
    sigjmp_buf* const outerLanding = walkLanding;
    // The jump puts back the mask saved here: the handler's, with the faults blocked again.
    if (sigsetjmp(landing, /*savemask=*/1) != 0) {
        walkLanding = outerLanding;
        return false;
    }
    walkLanding = &landing;
    sigset_t faults;
    sigemptyset(&faults);
    for (const int signal : kReadFaults) sigaddset(&faults, signal);
    sigset_t handlers;
    pthread_sigmask(SIG_UNBLOCK, &faults, &handlers);
    walk(context);
    pthread_sigmask(SIG_SETMASK, &handlers, nullptr);
    walkLanding = outerLanding;
    return true;
}

void EndFaultedWalk(int signal) {
    if (walkLanding && std::ranges::find(kReadFaults, signal) != kReadFaults.end()) {
        siglongjmp(*walkLanding, 1);
    }
}

int BacktraceInHandler(std::span<void*> frames) {
    std::ranges::fill(frames, nullptr);
    Backtrace walk{frames};
    const auto take = [](void* context) {
        Backtrace& walk = *static_cast<Backtrace*>(context);
        walk.count = backtrace(walk.frames.data(), static_cast<int>(walk.frames.size()));
    };
    if (RunWalk(take, &walk)) return walk.count;
    // It fills the frames in as it finds them.
    return static_cast<int>(std::ranges::find(frames, nullptr) - frames.begin());
}

}  // namespace voxtrel::platform
