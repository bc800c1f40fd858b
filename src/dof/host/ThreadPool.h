#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "dof/DepthOfField.h"

namespace voxtrel::dof {

/// Runs numbered items on a fixed group of threads, of which the caller is number 0. The threads
/// end with the pool.
class ThreadPool {
public:
    using Work = std::function<DofStatus(int item, int itemCount, int thread)>;

    ~ThreadPool() { Shutdown(); }

    /// Makes it `threadCount` strong, the caller included, or as strong as the system allows.
    void Init(int threadCount);

    /// Returns when all threads are done. One whose item fails or throws takes no further items,
    /// and the first such failure is the result. From inside an item it runs on that thread alone.
    DofStatus Run(int itemCount, const Work& work);

    void Shutdown();

private:
    struct Batch;

    void StopThreads();
    void Serve(int thread, uint64_t lastRun);
    void TakeItems(Batch& batch, int thread) const;

    std::mutex runMutex_;  ///< Lets one of `Init`, `Run` and `Shutdown` in at a time.
    std::vector<std::thread> threads_;
    int threadCount_ = 0;

    std::mutex stateMutex_;  ///< Guards the rest.
    std::condition_variable start_;
    std::condition_variable done_;
    Batch* batch_ = nullptr;
    uint64_t runNumber_ = 0;
    int participants_ = 0;
    int busyThreads_ = 0;
    bool stopping_ = false;
};

}  // namespace voxtrel::dof
