#pragma once

#include <cstddef>
#include <utility>

namespace voxtrel::platform {

/// Keeps a shortened file from ending the process that maps it. When another program truncates or
/// rewrites a file, touching its mapping past the new end raises SIGBUS. For a guarded view the
/// fault handler maps zeros over the rest of the view instead, and marks the view as cut, so that
/// its reader carries on with harmless bytes and refuses what it read.
///
/// Owned by the mapping's owner; `IsCut` may be asked on any thread.
class ViewGuard {
public:
    ViewGuard() = default;
    /// Not guarding, and so `!*this`, when too many views are guarded already.
    ViewGuard(void* view, size_t size, bool writable);
    ViewGuard(ViewGuard&& other) noexcept : slot_(other.slot_) { other.slot_ = kNoSlot; }
    ViewGuard& operator=(ViewGuard other) noexcept {
        std::swap(slot_, other.slot_);
        return *this;
    }
    /// Stops guarding; the view must be unmapped only afterwards.
    ~ViewGuard();

    explicit operator bool() const { return slot_ != kNoSlot; }

    /// Whether a fault found the file shorter than the view since it was guarded.
    bool IsCut() const;

private:
    static constexpr size_t kNoSlot = static_cast<size_t>(-1);
    size_t slot_ = kNoSlot;
};

/// For the SIGBUS handler: true when `address` lies in a guarded view, which reads zeros from
/// there on. Async-signal-safe.
bool PatchCutView(const void* address);

}  // namespace voxtrel::platform
