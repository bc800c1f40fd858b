#pragma once

#include <cstddef>
#include <utility>

namespace voxtrel::platform {

struct GuardedView;

/// Keeps a shortened file from ending the process that maps it. When another program truncates or
/// rewrites a file, touching its mapping past the new end raises SIGBUS. For a guarded view the
/// fault handler maps zeros over the rest of the view instead, and marks the view as cut, so that
/// its reader carries on with harmless bytes and refuses what it read.
///
/// Owned by the mapping's owner; `IsCut` may be asked on any thread. There is no limit to the
/// number of views guarded at once.
class ViewGuard {
public:
    ViewGuard() = default;
    ViewGuard(void* view, size_t size, bool writable);
    ViewGuard(ViewGuard&& other) noexcept : view_(std::exchange(other.view_, nullptr)) {}
    ViewGuard& operator=(ViewGuard other) noexcept {
        std::swap(view_, other.view_);
        return *this;
    }
    /// Stops guarding; the view must be unmapped only afterwards.
    ~ViewGuard();

    /// Whether a fault found the file shorter than the view since it was guarded.
    bool IsCut() const;

private:
    GuardedView* view_ = nullptr;
};

/// For the SIGBUS handler: true when `address` lies in a guarded view, which reads zeros from
/// there on. Async-signal-safe.
bool PatchCutView(const void* address);

}  // namespace voxtrel::platform
