#include "platform/system/ViewGuard.h"

#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/system/CrashGuard.h"

namespace voxtrel::platform {

/// The fault handler reads these, so they are lock-free atomics, and a claimed record's `begin` is
/// set before its `end` and cleared after it.
struct GuardedView {
    std::atomic<uintptr_t> begin = 0;
    std::atomic<uintptr_t> end = 0;
    /// Where the zeros begin; `end` while the view is whole. It only moves down.
    std::atomic<uintptr_t> patchedFrom = 0;
    std::atomic<bool> writable = false;
    std::atomic<bool> cut = false;
};

namespace {

/// Records come in blocks that are never freed, so that the handler can walk them without a lock
/// while another thread adds a block.
struct Block {
    static constexpr size_t kViewCount = 1024;
    std::array<GuardedView, kViewCount> views;
    std::atomic<Block*> next = nullptr;
};

/// Every model cache, thumbnail cache and content pack stays mapped, so most processes need no
/// more than this.
Block firstBlock;

const uintptr_t pageBytes = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));

GuardedView& Claim(uintptr_t begin) {
    for (Block* block = &firstBlock;;) {
        for (GuardedView& view : block->views) {
            uintptr_t free = 0;
            if (view.begin.compare_exchange_strong(free, begin)) return view;
        }
        Block* next = block->next;
        if (!next) {
            // Of two threads that grow the list at once, one keeps its block.
            auto grown = std::make_unique<Block>();
            if (block->next.compare_exchange_strong(next, grown.get())) next = grown.release();
        }
        block = next;
    }
}

GuardedView* FindView(uintptr_t address) {
    for (Block* block = &firstBlock; block; block = block->next) {
        for (GuardedView& view : block->views) {
            if (address >= view.begin && address < view.end) return &view;
        }
    }
    return nullptr;
}

}  // namespace

ViewGuard::ViewGuard(void* view, size_t size, bool writable) {
    if (!view || size == 0) return;
    InstallBusErrorHandler();
    const auto begin = reinterpret_cast<uintptr_t>(view);
    GuardedView& claimed = Claim(begin);
    claimed.writable = writable;
    claimed.cut = false;
    claimed.patchedFrom = begin + size;
    claimed.end = begin + size;
    view_ = &claimed;
}

ViewGuard::~ViewGuard() {
    if (!view_) return;
    view_->end = 0;
    view_->begin = 0;
}

bool ViewGuard::IsCut() const {
    return view_ && view_->cut;
}

bool PatchCutView(const void* address) {
    GuardedView* view = FindView(reinterpret_cast<uintptr_t>(address));
    if (!view) return false;
    // Set first, so that whoever reads the zeros and then asks finds the view cut.
    view->cut = true;

    // The file ends before the faulting page, so every later page is past its end too. Zeros go
    // from that page up to the pages patched earlier, and so each page is patched only once:
    // another thread may be writing to a page that it patched a moment ago. A thread that
    // faults in a page claimed but not yet patched simply faults again.
    const uintptr_t page = reinterpret_cast<uintptr_t>(address) & ~(pageBytes - 1);
    uintptr_t patchedFrom = view->patchedFrom;
    do {
        if (page >= patchedFrom) return true;
    } while (!view->patchedFrom.compare_exchange_weak(patchedFrom, page));

    // The raw call, because a sanitizer may intercept the library's.
    const int access = view->writable ? PROT_READ | PROT_WRITE : PROT_READ;
    const long zeros = syscall(SYS_mmap, page, patchedFrom - page, access,
                               MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    return zeros != -1;
}

}  // namespace voxtrel::platform
