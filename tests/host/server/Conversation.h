/*
 * Builds the messages of a complete client session and supplies a back end that checks the
 * server's calls instead of drawing. WholeFrame gives the commands in an order that the server
 * accepts, so a test can play them all, stop ahead of one, or send something else in its place.
 * CheckingBackend follows the lock, the frame, the output and the models waiting to be drawn, and
 * ends the process when a call does not fit. Gate lets a test hold a sample in the middle while
 * the server has the lock.
 */
#pragma once

// Both sides of a render server that has no renderer, for its tests and its fuzzer.

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <numeric>
#include <set>
#include <vector>

#include "host/effect/InstanceRenderState.h"
#include "host/road/RenderBackend.h"
#include "host/road/RenderLock.h"
#include "host/server/RenderServerProtocol.h"
#include "host/server/WireRecords.h"

namespace voxtrel::test {

// A command whose payload is left out, such as {Lock}, has an empty one.
struct Message {
    ServerCommand command;
    std::vector<uint8_t> payload;

    // The message as it goes over the socket: a 32-bit length, the command, the payload. The
    // length counts the command and the payload but not itself, so a command without payload is 8
    // bytes that begin with a length of 4.
    std::vector<uint8_t> Framed() const {
        ByteWriter writer;
        writer.Write(static_cast<int32_t>(sizeof command + payload.size()));
        writer.Write(command);
        writer.WriteBytes(payload);
        return writer.Take();
    }
};

// The type decides how many bytes are sent: Word<int64_t>(5) gives 8, and Word(1.0f) gives 4. Name
// the type where the command expects another width than the literal has.
template <typename Number>
std::vector<uint8_t> Word(Number number) {
    return {BytesOf(number).begin(), BytesOf(number).end()};
}

// A request that the server accepts while asking for little work. Tests that need a refusal start
// from this one and spoil a single field, so that nothing else can be the cause.
inline RenderSettings SmallestRequest() {
    RenderSettings r;
    r.subFrames = r.dofQuality = r.supersampling = r.transparencySamples = 1;
    r.depthOfField = DofSwitch::Off;
    r.dofMode = DofMode::PreviewBlur;
    r.dofPreviewSamples = 8;
    r.outputPass = OutputPass::Composite;
    r.rayTransparency = RayTransparency::Opaque;
    r.requestBlock = {.fogFalloff = FogFalloff::Linear,
                      .sphericalMapSize = 64,
                      .mirrorQuality = MirrorQuality::Normal};
    r.ambientOcclusion.samples = r.subsurface.samples = 1;
    r.shadow = {.mapSize = 256, .samples = 1, .rayTracedSamples = 1};
    r.worldPosition.show = WorldPositionShow::Color;
    return r;
}

// One row in each group, with the other values left at their defaults.
inline InstanceValues SmallestSettings() {
    InstanceValues values;
    for (GroupSettings& group : values.groups) group.rows = 1;
    return values;
}

// Two by two pixels of four 1-byte channels: 8 bytes a row and 16 in all. Nothing is set for the
// pixels themselves.
inline constexpr OutputBufferDesc kTinyImage{2, 2, 1, 8};

/// One frame, with each command once.
inline std::vector<Message> WholeFrame(std::vector<uint8_t> scene = Scene().Save()) {
    using enum ServerCommand;
    // 16 bytes, just what the description of the tiny image announces.
    const std::vector<uint8_t> pixels(kTinyImage.SizeInBytes(), 7);
    // Contour 0 of slot 14 with 3 points. The points follow the header directly, so the payload
    // grows by the size of three of them, filled with zeros.
    std::vector<uint8_t> contour = Encode(ContourHeader{14, 0, 3});
    contour.resize(contour.size() + 3 * sizeof(OutlinePoint));
    // The order carries meaning. A description comes before its pixels, the outline before its
    // contours, the settings before the particles, and the particles before SetRender. Added to a
    // command, a number picks the slot, as in DescribeTextureMap + 9. The output is 2 by 2 at (2,
    // 2) in a frame of 4 by 4, so it just touches the far corner. AbortFrame after EndFrame shows
    // that aborting is accepted when no frame is open.
    return {
        {Greet, Encode(BuildStamp::OfThisBuild())},
        {Lock},
        {SetOutput, Encode(FrameOutput{kTinyImage, {4, 4}, {2, 2}})},
        {SelectInstance, Word<int64_t>(5)},
        {DescribeOverrideLayer, Encode(kTinyImage)},
        {OverrideLayerPixels, pixels},
        {DescribeTextureMap + 9, Encode(kTinyImage)},
        {TextureMapPixels + 9, pixels},
        {SetScene, scene},
        {DescribeEmitterLayer + 4, Encode(kTinyImage)},
        {EmitterLayerPixels + 4, pixels},
        {SetLights, Encode(SceneLight())},
        {SetupFrame, Encode(SmallestRequest())},
        {SetDepthOfField, Encode(DepthOfFieldBlock{.previewSamples = 8})},
        {SetOutline, Encode(OutlineHeader{14, 1})},
        {SetContour, contour},
        {SetComp, Encode(CompFormat{4, 4, 1})},
        {SetSettings, Encode(SmallestSettings())},
        {SetCamera, Encode(CameraBlock())},
        {BuildParticles},
        {SetRequest, Encode(SmallestRequest())},
        {SetRender, Word<int64_t>(0)},
        {RenderSample, Word(1.0f)},
        {GetLosses},
        {EndFrame},
        {AbortFrame},
        {ReleaseInstance},
        {Unlock},
    };
}

/// Holds back whoever passes it while it is shut.
class Gate {
public:
    // Does not wake anyone: the waiters here look for an open gate or for someone held, and
    // shutting brings about neither.
    void Shut() {
        const std::scoped_lock lock(mutex_);
        open_ = false;
    }
    void Open() {
        const std::scoped_lock lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // With the gate open, the count goes up and down again within one hold of the mutex, because
    // the wait returns at once. AwaitHeld therefore sees only those who really wait.
    void Pass() {
        std::unique_lock lock(mutex_);
        ++held_;
        // AwaitHeld waits on the same condition, so it has to be told that the count has risen.
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        --held_;
    }
    /// Waits until someone is held at the gate.
    void AwaitHeld() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return held_ > 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    int held_ = 0;
};

/// Touches all the memory that a renderer would, and aborts when a step comes out of turn.
class CheckingBackend final : public RenderBackend {
public:
    // Differs from the 7 that the sent pixels are filled with, so an image that was merely handed
    // back is not taken for a rendered one.
    static constexpr uint8_t kPaint = 0x5A;
    // 1 MiB, as much as 512 by 512 pixels at 1 byte a channel. Larger frames are refused in
    // SetupFrame.
    static constexpr size_t kLargestFrameBytes = 1 << 20;

    /// A back end of another process has a lock of its own.
    explicit CheckingBackend(platform::RecoverableMutex& mutex = RenderLock()) : mutex_(mutex) {}

    /// Whether every client has left it as it found it.
    bool IsClean() {
        // Takes the mutex itself and not lock(), which would raise the depth that is tested here.
        // It waits while another thread holds the lock.
        const std::scoped_lock lock(mutex_);
        return depth_ == 0 && used_.empty();
    }

    // The depth changes only while the mutex is held, on this side after taking it and in unlock
    // before giving it back.
    void lock() override {
        mutex_.lock();
        ++depth_;
    }
    void unlock() override {
        // Whoever unlocks must have ended or aborted the frame and set an output without pixels,
        // so that no pointer to a client's buffer outlives the lock.
        Require(!inFrame_ && !output_.pixels);
        --depth_;
        mutex_.unlock();
    }

    void SetOutput(const FrameOutput& output) override {
        // The output may not change between SetRender and the sample that draws.
        Require(drawList_.empty());
        output_ = output.buffer;
    }
    void UploadLayers(InstanceRenderState& instance, std::span<const LayerUpload> layers) override {
        // Layers are uploaded ahead of SetupFrame, not inside a frame.
        Use(instance, !inFrame_);
        for (const LayerUpload& layer : layers) {
            // The count itself is a legal slot, so there is one slot more than there are texture
            // maps.
            Require(layer.slot >= 0 && layer.slot <= kTextureMapCount);
            Read(layer.pixels);
        }
    }
    RenderStatus SetupFrame(InstanceRenderState& owner, const RenderRequest&) override {
        Use(owner, !inFrame_);
        // A frame that is too large is not begun. The caller gets UnsupportedFrame and must not go
        // on to EndFrame, which would abort the process.
        inFrame_ = output_.SizeInBytes() <= largestFrameBytes;
        return inFrame_ ? RenderStatus::Done : RenderStatus::UnsupportedFrame;
    }
    void SetDepthOfField(const DepthOfFieldBlock&) override { Require(inFrame_); }
    RenderStatus BuildParticles(InstanceRenderState& instance, const CameraBlock&) override {
        // Particles are built inside a frame, but not while models of an instance wait to be
        // drawn.
        Use(instance, inFrame_ && drawList_.empty());
        for (const GroupSettings& group : instance.settings.groups) Read(group.emitterLayer);
        // Stands for a command that throws in the middle of a frame with the lock held. A test
        // switches it on and off.
        if (crashes) throw std::bad_alloc();
        return RenderStatus::Done;
    }
    void BeginSample(const RenderRequest&) override { Require(inFrame_); }
    void SetRender(int64_t, InstanceRenderState& instance) override {
        Use(instance, inFrame_);
        // The draw list keeps plain pointers into the instance's scene, so the scene must neither
        // be replaced nor freed until RenderSample has used them.
        const std::vector<SceneModel*> models = instance.settings.scene->CollectModels();
        drawList_.insert(models.begin(), models.end());
    }
    RenderStatus RenderSample(float) override {
        Require(inFrame_);
        // Waits here with the lock held and the draw list filled, as a long render would.
        sampling.Pass();
        // The results are not needed. The call reads each model, so one that was freed too early
        // is touched here.
        for (const SceneModel* model : drawList_) model->GetWorldMatrix();
        drawList_.clear();
        return RenderStatus::Done;
    }
    RenderStatus EndFrame() override {
        // Fetches the old value and clears it in one step, so a second EndFrame without a new
        // frame ends the process.
        Require(std::exchange(inFrame_, false));
        // Fills the buffer as one run of bytes from the first row on, which includes any padding
        // between rows.
        std::fill_n(output_.Row(0), output_.SizeInBytes(), kPaint);
        return RenderStatus::Done;
    }
    // Asks for nothing and may come when no frame is open. Afterwards the output can be changed
    // and the lock given back.
    void AbortFrame() override {
        inFrame_ = false;
        drawList_.clear();
    }
    void AttachModels(InstanceRenderState&, std::span<const uint64_t>) override {}
    void ReleaseInstance(InstanceRenderState& instance) override {
        Require(!inFrame_);
        // An instance that was never used is simply not found, which is no error.
        used_.erase(&instance);
    }

    // Atomic because a test changes these while the server's threads read them.
    std::atomic<bool> crashes = false;
    std::atomic<size_t> largestFrameBytes = kLargestFrameBytes;
    Gate sampling;  ///< A sample takes until it opens.

private:
    // Also refuses any checked call made without the lock. It ends the process instead of failing
    // a test, since it runs on the server's threads and has to work in a fuzzer too.
    void Require(bool condition) const {
        if (!condition || depth_ == 0) std::abort();
    }
    // Remembers the instance until ReleaseInstance, which is how IsClean notices one that was not
    // released.
    void Use(const InstanceRenderState& instance, bool inTurn) {
        Require(inTurn);
        used_.insert(&instance);
    }
    void Read(const OutputBufferDesc& image) {
        for (int32_t y = 0; y < image.height; ++y) {
            // Reads the pixels of a row but not the padding behind them. The sum is kept in a
            // member so that the reads have a lasting result.
            sum_ = std::accumulate(image.Row(y), image.Row(y) + Packed(image).rowBytes, sum_);
        }
    }

    platform::RecoverableMutex& mutex_;
    int depth_ = 0;
    bool inFrame_ = false;
    OutputBufferDesc output_;
    // These addresses are only compared. Those of the draw list are also read through.
    std::set<const InstanceRenderState*> used_;
    std::set<const SceneModel*> drawList_;
    uint64_t sum_ = 0;
};

}  // namespace voxtrel::test
