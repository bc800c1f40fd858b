#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace voxtrel::platform {

struct Crash {
    std::string reason;     ///< The signal, or the exception's text.
    std::string backtrace;  ///< One frame a line.
};

/// Runs `body`, and survives a processor fault or an exception in it on this thread. Guards nest.
///
/// A fault abandons the frames between here and the fault without running their destructors. What
/// other threads would then wait for must therefore be registered with `AddCrashCleanup`.
std::optional<Crash> RunGuarded(const std::function<void()>& body);

/// Lets guarded file views survive a fault on any thread, guarded or not (see `ViewGuard`); bus
/// errors elsewhere go where they went before.
void InstallBusErrorHandler();

/// Has `release(resource)` called if this thread faults before the matching `RemoveCrashCleanup`.
/// The latest runs first. The resource must not live on the stack that a fault would abandon.
void AddCrashCleanup(void (*release)(void* resource), void* resource);
void RemoveCrashCleanup(void* resource);

/// A recursive mutex that a guarded thread gives up when it faults.
class RecoverableMutex {
public:
    void lock();
    bool try_lock();
    void unlock();

private:
    void NoteHeld();

    std::recursive_mutex mutex_;
};

}  // namespace voxtrel::platform
