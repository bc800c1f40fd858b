/*
 * Keeps readers and writers apart through one atomic word: bit 0 marks the holding writer, bit 1 a
 * waiting one, and the rest counts readers in steps of 4. Both lock calls retry a compare-exchange
 * on it and back off while it is taken. Acquire on locking pairs with release on unlocking, so a
 * holder sees what earlier writers wrote.
 */
#include "c4d/base/RWSpinLock.h"

#include <chrono>
#include <thread>

namespace c4d {

namespace {

constexpr int32_t kWriterHolds = 1;
constexpr int32_t kWriterWaits = 2;
constexpr int32_t kOneReader = 4;

void PauseProcessor() {
#if defined(__x86_64__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

/// Spins at first, then yields, and sleeps only when the lock is held for long.
class BackOff {
public:
    void Wait() {
        // Steps 1, 2, 4 up to 32 make 63 pauses; the step is then 64, and 969 yields follow.
        if (step_ <= kLastSpin) {
            for (int i = 0; i < step_; ++i) PauseProcessor();
            step_ *= 2;
        } else if (step_ <= kLastYield) {
            std::this_thread::yield();
            ++step_;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    static constexpr int kLastSpin = 32;
    static constexpr int kLastYield = 1032;
    int step_ = 1;
};

}  // namespace

void RWSpinLock::LockRead() {
    for (BackOff backOff;;) {
        int32_t word = word_.load(std::memory_order_relaxed);
        if (word & (kWriterHolds | kWriterWaits)) {
            backOff.Wait();
            continue;
        }
        if (word_.compare_exchange_strong(word, word + kOneReader, std::memory_order_acquire))
            return;
        backOff = {};
    }
}

void RWSpinLock::UnlockRead() {
    word_.fetch_sub(kOneReader, std::memory_order_release);
}

void RWSpinLock::LockWrite() {
    for (BackOff backOff;;) {
        int32_t word = word_.load(std::memory_order_relaxed);
        if (word & ~kWriterWaits) {
            if (!(word & kWriterWaits)) word_.fetch_or(kWriterWaits, std::memory_order_relaxed);
            backOff.Wait();
            continue;
        }
        // Storing 1 also drops the waiting flag; other waiting writers set it again on their next
        // pass.
        if (word_.compare_exchange_strong(word, kWriterHolds, std::memory_order_acquire)) return;
        backOff = {};
    }
}

void RWSpinLock::UnlockWrite() {
    word_.store(0, std::memory_order_release);
}

}  // namespace c4d
