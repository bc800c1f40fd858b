#pragma once

#include <atomic>
#include <cstdint>

namespace c4d {

/// A one-word lock for short sections, shared by readers or held by one writer. Readers queue
/// behind a waiting writer. Not re-entrant.
class RWSpinLock {
public:
    void LockRead();
    void UnlockRead();
    void LockWrite();
    void UnlockWrite();

    // The spelling that std::shared_lock and std::unique_lock expect.
    void lock_shared() { LockRead(); }
    void unlock_shared() { UnlockRead(); }
    void lock() { LockWrite(); }
    void unlock() { UnlockWrite(); }

private:
    std::atomic<int32_t> word_ = 0;
};

}  // namespace c4d
