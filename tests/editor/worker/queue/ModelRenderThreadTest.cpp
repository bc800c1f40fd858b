/*
 * Drives ModelRenderThread's queue with processors that draw nothing, so what shows is the order,
 * merging, cancelling and delivery of jobs. Orders go in through QueueRender, the worker started
 * by Start runs them, and the semaphore `finished` counts the jobs done. Results reach `receiver`
 * and `picks` when the test calls DeliverFinishedJobs, so a test awaits its jobs, then delivers,
 * then looks.
 */
#include "editor/worker/ModelRenderThread.h"

#include <gmock/gmock.h>

#include <map>
#include <semaphore>
#include <thread>

#include "foundation/scene/Scene.h"
#include "render/scene/VoxtrelRenderer.h"

namespace voxtrel::test {
namespace {

using ::testing::ElementsAre;

/// Answers a pick with its x, and otherwise does nothing.
struct EchoProcessor : JobProcessor {
    void ProcessJob(RenderJob& job) override {
        // The x of the click comes back as the serial, which lets a test tell whose pick was
        // answered.
        if (job.settings.pickRequest) job.pick.meshSerial = job.settings.pickPoint.x;
    }
};

/// Takes long enough that the UI thread's calls meet a worker in the middle of a job.
struct DawdlingProcessor : EchoProcessor {
    void ProcessJob(RenderJob& job) override {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        EchoProcessor::ProcessJob(job);
    }
};

struct Receiver : ModelRenderCallback {
    void OnRenderFinished(UIModel*, platform::Bitmap, intptr_t target) override {
        // The list has no lock, so callbacks must come on the thread that reads it.
        targets.push_back(target);
    }
    std::vector<intptr_t> targets;
};

class ModelRenderThreadTest : public ::testing::Test {
protected:
    std::shared_ptr<UIModel> NewModel() {
        return std::make_shared<UIModel>(*worker, SelectionSet());
    }
    void Start(std::unique_ptr<JobProcessor> processor = std::make_unique<EchoProcessor>()) {
        worker->Start(std::move(processor));
    }

    // Finishes that came before the call count too, as the semaphore keeps them. A failed ASSERT
    // leaves this helper but not the calling test.
    void AwaitJobs(int count) {
        while (count-- > 0) ASSERT_TRUE(finished.try_acquire_for(std::chrono::seconds(30)));
    }

    Renderer renderer;
    VoxtrelRenderer models{renderer};
    std::counting_semaphore<> finished{0};
    std::vector<int64_t> picks;
    Receiver receiver;
    // Declared last, so the fixture lets go of the worker before the semaphore and the lists that
    // its listener writes to.
    std::shared_ptr<ModelRenderThread> worker = std::make_shared<ModelRenderThread>(
        models, ModelRenderThread::Listener{
                    [this] { finished.release(); },
                    [this](UIModel& model) { picks.push_back(model.pick.meshSerial); }});
};

// Order 3 replaces order 1, being for the same model and receiver, and queues behind 2. So three
// jobs run for four orders: 4 during the hold, then 2 and 3.
TEST_F(ModelRenderThreadTest, PreviewsGoFirstAndHeldJobsResume) {
    const auto model = NewModel();
    worker->SetDraftHold(true);
    worker->QueueRender({model, &receiver, 1});
    worker->QueueRender({NewModel(), &receiver, 2});
    worker->QueueRender({model, &receiver, 3});
    worker->QueueRender({.model = NewModel(), .callback = &receiver, .target = 4, .preview = true});
    // Starting after all four orders are queued makes the outcome independent of thread timing.
    Start();
    AwaitJobs(1);
    worker->DeliverFinishedJobs();
    EXPECT_THAT(receiver.targets, ElementsAre(4));

    // Lifting the hold must wake the worker by itself, as no new order follows.
    worker->SetDraftHold(false);
    AwaitJobs(2);
    worker->DeliverFinishedJobs();
    EXPECT_THAT(receiver.targets, ElementsAre(4, 2, 3));
    EXPECT_TRUE(worker->IsIdle());
}

TEST_F(ModelRenderThreadTest, NewerFramesReplaceOlderOnesButLoseNoPick) {
    const JobOrder frame{.model = NewModel(), .callback = &receiver, .notify = true};
    JobOrder click = frame;
    click.settings.pickRequest = true;
    click.settings.pickPoint.x = 7;
    worker->QueueRender(click);
    // Takes the place of the waiting click but must inherit its pick, so one job runs for both
    // orders.
    worker->QueueRender(frame);
    Start();
    AwaitJobs(1);
    for (int i = 0; i < 2; ++i) {
        worker->QueueRender(frame);
        AwaitJobs(1);
    }
    worker->DeliverFinishedJobs();
    EXPECT_THAT(picks, ElementsAre(7));
    // Three jobs finished before the one delivery, and two results arrive: frames awaiting
    // delivery give way to newer ones as well, but the pick's answer stays.
    EXPECT_EQ(receiver.targets.size(), 2u);
}

TEST_F(ModelRenderThreadTest, CancelledAndAbandonedJobsAreNotDelivered) {
    const auto model = NewModel();
    Start();
    worker->QueueRender({model, &receiver});
    AwaitJobs(1);
    // The job is already finished here, so cancelling must also drop results that await delivery.
    worker->CancelJobs(receiver);
    worker->DeliverFinishedJobs();

    worker->QueueRender({model, &receiver});
    worker->Stop();
    // An order given after Stop must be dropped, not kept; a kept one would show in the use count
    // below.
    worker->QueueRender({model, &receiver});
    worker->DeliverFinishedJobs();
    EXPECT_TRUE(receiver.targets.empty());
    EXPECT_EQ(model.use_count(), 1);
}

// Run under ThreadSanitizer, this is the test of the mailbox's locking: every call of the UI thread
// meets a busy worker, and yet each order's last frame arrives, in the order given, unless
// cancelled.
TEST_F(ModelRenderThreadTest, TheUiThreadsCallsMeetABusyWorker) {
    constexpr int kOrders = 400;
    const std::shared_ptr<UIModel> models[] = {NewModel(), NewModel()};
    Receiver cancelled;
    std::map<UIModel*, intptr_t> lastOrdered;  // Of each model, by `receiver`.
    Start(std::make_unique<DawdlingProcessor>());
    for (int i = 1; i <= kOrders; ++i) {
        Receiver* const callback = i % 3 == 0 ? &cancelled : &receiver;
        const JobOrder order{
            .model = models[i % 2], .callback = callback, .target = i, .preview = i % 5 == 0};
        worker->SetDraftHold(i % 7 == 0);
        worker->QueueRender(order);
        // The last targets here are 400 and 397. Order 399 is for the same model as 397 but goes
        // to `cancelled`, so it must not replace 397.
        if (callback == &receiver) lastOrdered[order.model.get()] = i;
        if (i % 10 == 0) worker->DeliverFinishedJobs();
        EXPECT_EQ(worker->GetGraphicsMemory().total, 0);
    }
    worker->CancelJobs(cancelled);
    const size_t deliveredBeforeCancel = cancelled.targets.size();
    worker->SetDraftHold(false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // No delivery follows this loop, so the test relies on IsIdle staying false while a result
    // awaits delivery.
    while (!worker->IsIdle() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        worker->DeliverFinishedJobs();
    }
    worker->Stop();

    EXPECT_EQ(cancelled.targets.size(), deliveredBeforeCancel);
    std::map<UIModel*, intptr_t> lastDelivered;
    for (const intptr_t target : receiver.targets) {
        // The parity of a target names its model. A new map entry starts at 0, below the first
        // target, 1.
        intptr_t& last = lastDelivered[models[target % 2].get()];
        EXPECT_GT(target, last);
        last = target;
    }
    for (const auto& model : models) {
        EXPECT_EQ(lastDelivered[model.get()], lastOrdered[model.get()]);
    }
}

// The job copies the folder above the selected box, points its selection at the copied box, and
// keeps the way back to the original in `sources`. The worker is never started.
TEST_F(ModelRenderThreadTest, AJobSharesNoRecordWithTheScene) {
    const auto folder = std::make_shared<SceneModel>(SourceType::GroupFolder);
    const auto box = std::make_shared<SceneModel>(SourceType::Parametric);
    box->materialSlots = {{std::make_shared<SceneMaterial>()}};
    Scene().AttachModel(folder.get(), box);

    const RenderJob job(
        {std::make_shared<UIModel>(*worker, SelectionSet::InitWithMaterialSlot(box.get(), -1, 0))});
    const SceneModel* copy = job.selection.GetSlotModel();
    ASSERT_EQ(copy, job.workingCopy->children.at(0).get());
    EXPECT_NE(copy, box.get());
    EXPECT_EQ(job.sources.at(copy), box.get());
    EXPECT_NE(copy->materialSlots[0].material, box->materialSlots[0].material);
}

}  // namespace
}  // namespace voxtrel::test
