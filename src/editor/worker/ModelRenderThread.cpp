/*
 * Runs render jobs on a worker thread and hands the results back to the UI thread. A job moves
 * from pending_ to running_ to finished_, changing hands under the mutex, while rendering and
 * callbacks happen outside it. Built models are counted in references_ as jobs take them, and come
 * back through releases_, which the worker empties. Stopping ends the loop, after which the worker
 * gives back what is still counted.
 */
#include "editor/worker/ModelRenderThread.h"

#include <algorithm>
#include <utility>

#include "foundation/threads/KXThread.h"
#include "render/scene/VoxtrelRenderer.h"

// A job's destructor may release a `UIModel`, which calls `QueueRelease`. So no job is destroyed
// under the mutex, and none on the worker.

namespace voxtrel {
namespace {

// The same model for the same callback makes two orders interchangeable, so the newer one can
// replace the older.
bool IsSameOrder(const JobOrder& a, const JobOrder& b) {
    return a.model == b.model && a.callback == b.callback;
}

bool HasPick(const RenderJob& job) {
    return job.pick.meshSerial != PickResult::kNotRequested;
}

/// A click must not be lost because the pointer moved on before the worker got to it.
void InheritPickRequest(PreviewSettings& settings, const PreviewSettings& replaced) {
    if (settings.pickRequest || !replaced.pickRequest) return;
    settings.pickRequest = true;
    settings.pickPoint = replaced.pickPoint;
    settings.pickFlag = replaced.pickFlag;
    settings.materialDrop = replaced.materialDrop;
}

}  // namespace

class ModelRenderThread::Worker final : public KXThread {
public:
    Worker(ModelRenderThread& owner, std::unique_ptr<JobProcessor> processor)
        : owner_(owner), processor_(std::move(processor)) {}

    /// Also runs after a crash, which has taken the context away.
    ~Worker() override {
        owner_.renderer_.GetRenderer().MakeCurrent();
        // The processor must go while the context is current, hence before Leave releases it.
        processor_.reset();
        owner_.Leave();
    }

private:
    void Run() override { owner_.Run(*processor_); }

    ModelRenderThread& owner_;
    std::unique_ptr<JobProcessor> processor_;
};

ModelRenderThread::ModelRenderThread(VoxtrelRenderer& renderer, Listener listener)
    : renderer_(renderer),
      listener_(std::move(listener)),
      memory_(renderer.GetRenderer().GetGraphicsMemory()) {}

void ModelRenderThread::Start(std::unique_ptr<JobProcessor> processor) {
    thread_ = KXThread::Start(std::make_unique<Worker>(*this, std::move(processor)));
}

void ModelRenderThread::Stop() {
    {
        // Setting the flag under the mutex keeps the worker from missing it between testing its
        // condition and going to sleep.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    // The worker has ended, so the queues can be cleared without the lock. Holding it would
    // deadlock, since a job's destructor may come back through QueueRelease.
    pending_.clear();
    running_.reset();
    finished_.clear();
}

void ModelRenderThread::QueueRender(JobOrder order) {
    Job job = std::make_unique<RenderJob>(std::move(order));
    // Declared before the lock, so that replaced jobs are destroyed after the mutex is released;
    // the same goes for the new job on the early return.
    std::vector<Job> replaced;
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    replaced = ExtractPending([&](const RenderJob& other) { return IsSameOrder(other, *job); });
    for (const Job& former : replaced) InheritPickRequest(job->settings, former->settings);
    // Previews go to the front, the newest first, and other jobs to the back. CanTakeJob relies on
    // this: if the front job is no preview, none is waiting.
    const auto place = job->preview ? pending_.begin() : pending_.end();
    pending_.insert(place, std::move(job));
    wake_.notify_one();
}

void ModelRenderThread::CancelJobs(const UIModel& model) {
    Cancel([&](const RenderJob& job) { return job.model.get() == &model; });
}

void ModelRenderThread::CancelJobs(const ModelRenderCallback& callback) {
    Cancel([&](const RenderJob& job) { return job.callback == &callback; });
}

void ModelRenderThread::Cancel(const JobTest& test) {
    std::vector<Job> cancelled;
    const std::lock_guard lock(mutex_);
    cancelled = ExtractPending(test);
    // These may hold built models, which their delivery gives back.
    if (running_ && test(*running_)) running_->callback = nullptr;
    // Finished jobs stay in the mailbox without a callback, and DeliverFinishedJobs then queues
    // their references for release.
    for (const Job& job : finished_) {
        if (test(*job)) job->callback = nullptr;
    }
}

std::vector<ModelRenderThread::Job> ModelRenderThread::ExtractPending(const JobTest& test) {
    std::vector<Job> extracted;
    for (Job& job : pending_) {
        if (test(*job)) extracted.push_back(std::move(job));
    }
    // Jobs that were moved out leave null pointers behind, which are removed here; the rest keep
    // their order.
    std::erase(pending_, nullptr);
    return extracted;
}

void ModelRenderThread::QueueRelease(std::vector<const GpuModel*> references) {
    const std::lock_guard lock(mutex_);
    // After stopping, the list can be dropped, because Leave gives back all that is still counted.
    if (references.empty() || stopping_) return;
    releases_.insert(releases_.end(), references.begin(), references.end());
    wake_.notify_one();
}

void ModelRenderThread::SetDraftHold(bool hold) {
    const std::lock_guard lock(mutex_);
    draftHold_ = hold;
    // Lifting the hold can make a waiting draft eligible, so the worker has to look again.
    if (!hold) wake_.notify_one();
}

bool ModelRenderThread::HasStopped() const {
    const std::lock_guard lock(mutex_);
    return stopping_;
}

bool ModelRenderThread::IsIdle() const {
    const std::lock_guard lock(mutex_);
    return stopping_ || (!working_ && pending_.empty() && finished_.empty() && releases_.empty());
}

GraphicsMemory ModelRenderThread::GetGraphicsMemory() const {
    const std::lock_guard lock(mutex_);
    return memory_;
}

// Delivery

void ModelRenderThread::DeliverFinishedJobs() {
    // One job is taken per turn and the mutex is free during its callback, so a nested call simply
    // goes on with the next job.
    while (const Job job = TakeFinishedJob()) {
        if (job->callback) {
            Deliver(*job);
        } else {
            QueueRelease(std::move(job->loaded.references));
        }
    }
}

ModelRenderThread::Job ModelRenderThread::TakeFinishedJob() {
    const std::lock_guard lock(mutex_);
    if (stopping_ || finished_.empty()) return nullptr;
    Job job = std::move(finished_.front());
    finished_.pop_front();
    const bool isOutdated =
        std::ranges::any_of(finished_, [&](const Job& newer) { return IsSameOrder(*newer, *job); });
    // A newer result for the same order makes this one superfluous, unless it carries a pick,
    // which must still arrive.
    if (isOutdated && !HasPick(*job)) job->callback = nullptr;
    return job;
}

void ModelRenderThread::Deliver(RenderJob& job) {
    // A file that gives no model is news too: the window says why.
    const bool hasModels = !job.loaded.references.empty() || !job.loaded.unreadable.empty();
    // With no geometry, no unreadable file and no pick, the model keeps what it has, but the
    // callback still runs.
    if (job.model && (hasModels || HasPick(job))) {
        job.model->SetGpuModels(std::move(job.loaded));
        job.model->pick = job.pick;
        if (job.notify) listener_.onPickResult(*job.model);
    }
    job.callback->OnRenderFinished(job.model.get(), std::move(job.pixels), job.target);
}

// The worker

void ModelRenderThread::Run(JobProcessor& processor) {
    Renderer& renderer = renderer_.GetRenderer();
    if (renderer.SetContext()) renderer.QueryGraphicsMemory();

    RenderJob* job = nullptr;
    std::vector<const GpuModel*> releases;
    while (WaitForWork(job, releases)) {
        // The job goes first: it may want the very models that are being given back.
        if (job) {
            processor.ProcessJob(*job);
            // Two jobs that use the same model count it twice, so it takes two releases to clear.
            references_.insert(job->loaded.references.begin(), job->loaded.references.end());
        }
        Release(releases);
        FinishWork();
        // The pointer is merely tested here: once FinishWork has put the job in the mailbox, the
        // UI thread may already have destroyed it.
        if (job) listener_.onJobFinished();
    }
}

bool ModelRenderThread::CanTakeJob() const {
    return !pending_.empty() && (!draftHold_ || pending_.front()->preview);
}

bool ModelRenderThread::WaitForWork(RenderJob*& job, std::vector<const GpuModel*>& releases) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return stopping_ || CanTakeJob() || !releases_.empty(); });
    if (stopping_) return false;
    if (CanTakeJob()) {
        running_ = std::move(pending_.front());
        pending_.pop_front();
    }
    // Null when the worker was woken for releases alone.
    job = running_.get();
    // Taking the whole list lets the models be released without holding the mutex.
    releases = std::exchange(releases_, {});
    working_ = true;
    return true;
}

void ModelRenderThread::FinishWork() {
    const std::lock_guard lock(mutex_);
    // The job enters the mailbox under the same lock that clears working_, so IsIdle cannot see a
    // gap between running and finished.
    if (running_) finished_.push_back(std::move(running_));
    memory_ = renderer_.GetRenderer().GetGraphicsMemory();
    working_ = false;
}

void ModelRenderThread::Release(const std::vector<const GpuModel*>& references) {
    for (const GpuModel* model : references) {
        // Takes out a single count: a model held twice stays counted once. A pointer that is not
        // counted is not released.
        if (references_.extract(model)) renderer_.GetModelCache().ReleaseGpuModel(model);
    }
}

void ModelRenderThread::Leave() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Release gets a copy, since it removes entries from references_ as it goes.
    Release({references_.begin(), references_.end()});
    renderer_.GetRenderer().ReleaseContext();
}

}  // namespace voxtrel
