#include "platform/system/ViewGuard.h"

#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>

#include "platform/system/CrashGuard.h"

namespace voxtrel::platform {
namespace {

/// The fault handler reads these, so they are lock-free atomics, and a claimed slot's `begin` is
/// set before its `end` and cleared after it.
struct Slot {
    std::atomic<uintptr_t> begin = 0;
    std::atomic<uintptr_t> end = 0;
    std::atomic<bool> writable = false;
    std::atomic<bool> cut = false;
};

/// Every model cache, thumbnail cache and content pack stays mapped, so this is generous.
constexpr size_t kSlotCount = 4096;

std::array<Slot, kSlotCount> slots;

const uintptr_t pageBytes = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));

}  // namespace

ViewGuard::ViewGuard(void* view, size_t size, bool writable) {
    if (!view || size == 0) return;
    InstallBusErrorHandler();
    const auto begin = reinterpret_cast<uintptr_t>(view);
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        uintptr_t free = 0;
        if (!slots[slot].begin.compare_exchange_strong(free, begin)) continue;
        slots[slot].writable = writable;
        slots[slot].cut = false;
        slots[slot].end = begin + size;
        slot_ = slot;
        return;
    }
}

ViewGuard::~ViewGuard() {
    if (slot_ == kNoSlot) return;
    slots[slot_].end = 0;
    slots[slot_].begin = 0;
}

bool ViewGuard::IsCut() const {
    return slot_ != kNoSlot && slots[slot_].cut;
}

bool PatchCutView(const void* address) {
    const auto at = reinterpret_cast<uintptr_t>(address);
    for (Slot& slot : slots) {
        const uintptr_t begin = slot.begin, end = slot.end;
        if (at < begin || at >= end) continue;

        // One page at a time, so that what was written to a page patched earlier stays. The raw
        // call, because a sanitizer may intercept the library's.
        const uintptr_t page = at & ~(pageBytes - 1);
        const int access = slot.writable ? PROT_READ | PROT_WRITE : PROT_READ;
        const long zeros = syscall(SYS_mmap, page, std::min(pageBytes, end - page), access,
                                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros == -1) return false;
        slot.cut = true;
        return true;
    }
    return false;
}

}  // namespace voxtrel::platform
