#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "editor/context/RenderJob.h"
#include "editor/worker/JobProcessor.h"
#include "render/core/Renderer.h"

namespace voxtrel {

class VoxtrelRenderer;

/// Scene Setup's render worker, which holds the renderer's context from `Start` to `Stop`. Finished
/// jobs wait in a mailbox until the UI thread fetches them, so the worker never waits for that
/// thread. Made with `std::make_shared`, and called on the UI thread alone.
class ModelRenderThread final : public RenderQueue {
public:
    struct Listener {
        /// Called on the worker. It is to bring about a call of `DeliverFinishedJobs`.
        std::function<void()> onJobFinished;
        /// Precedes the callback of a job that was ordered with `notify`.
        std::function<void(UIModel&)> onPickResult;
    };

    ModelRenderThread(VoxtrelRenderer& renderer, Listener listener);
    ~ModelRenderThread() { Stop(); }

    /// Jobs that were queued earlier have waited for this. No thread may have the context current.
    void Start(std::unique_ptr<JobProcessor> processor);
    /// Waits for the job in hand, drops the others, and gives every built model back.
    void Stop();

    void QueueRender(JobOrder order) override;
    void CancelJobs(const UIModel& model) override;
    void CancelJobs(const ModelRenderCallback& callback) override;
    void QueueRelease(std::vector<const GpuModel*> references) override;
    void SetDraftHold(bool hold) override;
    bool HasStopped() const override;

    /// A callback may run a dialog, and with it this function.
    void DeliverFinishedJobs();

    /// Nothing is waiting, running or undelivered.
    bool IsIdle() const;
    /// As of the last job.
    GraphicsMemory GetGraphicsMemory() const;

private:
    class Worker;
    using Job = std::unique_ptr<RenderJob>;
    using JobTest = std::function<bool(const RenderJob&)>;

    // On the worker.
    void Run(JobProcessor& processor);
    bool WaitForWork(RenderJob*& job, std::vector<const GpuModel*>& releases);
    void FinishWork();
    void Release(const std::vector<const GpuModel*>& references);
    void Leave();

    // Under the mutex.
    bool CanTakeJob() const;
    std::vector<Job> ExtractPending(const JobTest& test);

    void Cancel(const JobTest& test);
    Job TakeFinishedJob();
    void Deliver(RenderJob& job);

    VoxtrelRenderer& renderer_;
    const Listener listener_;
    /// Every reference that the jobs took and nobody has given back. The worker's alone.
    std::unordered_multiset<const GpuModel*> references_;

    mutable std::mutex mutex_;  ///< Guards all below but the thread.
    std::condition_variable wake_;
    std::deque<Job> pending_;
    Job running_;
    std::deque<Job> finished_;
    std::vector<const GpuModel*> releases_;
    GraphicsMemory memory_;
    bool working_ = false;
    bool draftHold_ = false;
    bool stopping_ = false;

    std::jthread thread_;
};

}  // namespace voxtrel
