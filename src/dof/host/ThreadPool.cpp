/*
 * Hands the items of one batch to the caller and the pool's threads, which draw item numbers from
 * a shared atomic counter. `Run` publishes the batch under `stateMutex_`, works on it as thread 0,
 * and waits for the other participants. `runMutex_` keeps runs and changes of the thread count
 * apart.
 */
#include "dof/host/ThreadPool.h"

#include <fmt/core.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "dof/host/DofLog.h"

namespace voxtrel::dof {
namespace {

/// The pool whose item this thread is working on.
thread_local const ThreadPool* servedPool = nullptr;

}  // namespace

struct ThreadPool::Batch {
    DofStatus RunItem(int item, int thread) const {
        try {
            return work(item, itemCount, thread);
        } catch (...) {
            // An exception that left a thread's function would end the process, so it becomes a
            // status here.
            return DofStatus::Error;
        }
    }

    const Work& work;
    const int itemCount;
    std::atomic<int> nextItem = 0;
    std::atomic<DofStatus> status = DofStatus::Ok;
};

void ThreadPool::Init(int threadCount) {
    // The run that this item belongs to may hold `runMutex_`, so locking it here could deadlock.
    if (servedPool == this) return;
    const std::lock_guard lock(runMutex_);
    if (threadCount == threadCount_) return;

    Trace(fmt::format("initializing threadpool with {} threads", threadCount));
    StopThreads();
    for (threadCount_ = 1; threadCount_ < threadCount; ++threadCount_) {
        try {
            // The thread starts with the current run number, so it waits for the next run and not
            // for a batch that is over.
            threads_.emplace_back(&ThreadPool::Serve, this, threadCount_, runNumber_);
        } catch (const std::system_error&) {
            DofLog::Instance().Write(
                fmt::format("failed to create thread nr {}of {}", threadCount_, threadCount),
                LogLevel::Warning);
            // `threadCount_` stays at what was reached: if thread 3 fails, threads 1 and 2 remain
            // and the count is 3 with the caller.
            return;
        }
    }
}

DofStatus ThreadPool::Run(int itemCount, const Work& work) {
    Batch batch{work, itemCount};
    if (servedPool == this) {
        TakeItems(batch, 0);
        return batch.status;
    }

    const std::lock_guard runLock(runMutex_);
    std::unique_lock lock(stateMutex_);
    batch_ = &batch;
    // With 8 threads and 3 items, 3 take part and 2 of them are waited for.
    participants_ = std::max(std::min(threadCount_, itemCount), 1);
    busyThreads_ = participants_ - 1;
    ++runNumber_;
    lock.unlock();
    start_.notify_all();

    TakeItems(batch, 0);

    lock.lock();
    // The batch is on this stack frame, so no thread may still use it when `Run` returns.
    done_.wait(lock, [&] { return busyThreads_ == 0; });
    batch_ = nullptr;
    return batch.status;
}

void ThreadPool::Shutdown() {
    const std::lock_guard lock(runMutex_);
    StopThreads();
}

void ThreadPool::StopThreads() {
    {
        const std::lock_guard lock(stateMutex_);
        stopping_ = true;
    }
    start_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    threadCount_ = 0;
    // Cleared only after the joins, or a thread that had not woken yet would miss the stop.
    stopping_ = false;
}

void ThreadPool::Serve(int thread, uint64_t lastRun) {
    std::unique_lock lock(stateMutex_);
    while (true) {
        start_.wait(lock,
                    [&] { return stopping_ || (runNumber_ != lastRun && thread < participants_); });
        if (stopping_) return;
        lastRun = runNumber_;
        Batch& batch = *batch_;

        lock.unlock();
        TakeItems(batch, thread);
        lock.lock();
        if (--busyThreads_ == 0) done_.notify_one();
    }
}

void ThreadPool::TakeItems(Batch& batch, int thread) const {
    const ThreadPool* const outer = std::exchange(servedPool, this);
    for (int item = batch.nextItem++; item < batch.itemCount; item = batch.nextItem++) {
        const DofStatus status = batch.RunItem(item, thread);
        if (status == DofStatus::Ok) continue;
        DofStatus noFailure = DofStatus::Ok;
        // Succeeds only while the status is still `Ok`, so a later failure does not replace the
        // first.
        batch.status.compare_exchange_strong(noFailure, status);
        break;
    }
    servedPool = outer;
}

}  // namespace voxtrel::dof
