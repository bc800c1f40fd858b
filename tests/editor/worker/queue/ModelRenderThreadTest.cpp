#include "editor/worker/ModelRenderThread.h"

#include <gmock/gmock.h>

#include <semaphore>

#include "foundation/scene/Scene.h"
#include "render/scene/VoxtrelRenderer.h"

namespace voxtrel::test {
namespace {

using ::testing::ElementsAre;

/// Answers a pick with its x, and otherwise does nothing.
struct EchoProcessor : JobProcessor {
    void ProcessJob(RenderJob& job) override {
        if (job.settings.pickRequest) job.pick.meshSerial = job.settings.pickPoint.x;
    }
};

struct Receiver : ModelRenderCallback {
    void OnRenderFinished(UIModel*, platform::Bitmap, intptr_t target) override {
        targets.push_back(target);
    }
    std::vector<intptr_t> targets;
};

class ModelRenderThreadTest : public ::testing::Test {
protected:
    std::shared_ptr<UIModel> NewModel() {
        return std::make_shared<UIModel>(*worker, SelectionSet());
    }
    void Start() { worker->Start(std::make_unique<EchoProcessor>()); }

    void AwaitJobs(int count) {
        while (count-- > 0) ASSERT_TRUE(finished.try_acquire_for(std::chrono::seconds(30)));
    }

    Renderer renderer;
    VoxtrelRenderer models{renderer};
    std::counting_semaphore<> finished{0};
    std::vector<int64_t> picks;
    Receiver receiver;
    std::shared_ptr<ModelRenderThread> worker = std::make_shared<ModelRenderThread>(
        models, ModelRenderThread::Listener{
                    [this] { finished.release(); },
                    [this](UIModel& model) { picks.push_back(model.pick.meshSerial); }});
};

TEST_F(ModelRenderThreadTest, PreviewsGoFirstAndHeldJobsResume) {
    const auto model = NewModel();
    worker->SetDraftHold(true);
    worker->QueueRender({model, &receiver, 1});
    worker->QueueRender({NewModel(), &receiver, 2});
    worker->QueueRender({model, &receiver, 3});
    worker->QueueRender({.model = NewModel(), .callback = &receiver, .target = 4, .preview = true});
    Start();
    AwaitJobs(1);
    worker->DeliverFinishedJobs();
    EXPECT_THAT(receiver.targets, ElementsAre(4));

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
    worker->QueueRender(frame);
    Start();
    AwaitJobs(1);
    for (int i = 0; i < 2; ++i) {
        worker->QueueRender(frame);
        AwaitJobs(1);
    }
    worker->DeliverFinishedJobs();
    EXPECT_THAT(picks, ElementsAre(7));
    EXPECT_EQ(receiver.targets.size(), 2u);
}

TEST_F(ModelRenderThreadTest, CancelledAndAbandonedJobsAreNotDelivered) {
    const auto model = NewModel();
    Start();
    worker->QueueRender({model, &receiver});
    AwaitJobs(1);
    worker->CancelJobs(receiver);
    worker->DeliverFinishedJobs();

    worker->QueueRender({model, &receiver});
    worker->Stop();
    worker->QueueRender({model, &receiver});
    worker->DeliverFinishedJobs();
    EXPECT_TRUE(receiver.targets.empty());
    EXPECT_EQ(model.use_count(), 1);
}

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
