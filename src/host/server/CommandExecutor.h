#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "foundation/files/Bytes.h"
#include "host/effect/InstanceRenderState.h"
#include "host/road/RenderBackend.h"
#include "host/server/KeptMemory.h"
#include "host/server/RenderLease.h"
#include "host/server/RenderServerProtocol.h"

namespace voxtrel {

/// Runs one connection's commands on a back end, and keeps the server's copy of each of the
/// client's instances. It is safe on any commands in any order: the back end sees only what the
/// render road could have asked of it.
///
/// It holds the render lock from one command to another, so it lives and dies on one thread. It
/// takes the lock in its turn from the lease, and counts what it keeps between commands in the
/// server's tally, which may refuse it.
class CommandExecutor {
public:
    struct Answer {
        ServerReply reply = ServerReply::Done;
        ByteView data;  ///< Follows the reply. Valid until the next command.
    };

    /// What becomes of a message's payload, known from its command and length before it is read.
    enum class Intake { Refused, Kept, Skipped };

    /// All must outlive it. The peer is the process that sent the commands.
    CommandExecutor(RenderBackend& backend, RenderLease& lease, KeptMemory& memory,
                    RenderLease::Peer peer)
        : backend_(backend), lease_(lease), memory_(memory), peer_(peer) {}
    /// Gives back the instances' models and textures, and the lock.
    ~CommandExecutor();
    CommandExecutor(const CommandExecutor&) = delete;
    CommandExecutor& operator=(const CommandExecutor&) = delete;

    /// Refused when the command may not come now, or cannot carry so much. So only the holder of
    /// the lock can send more than a few bytes, and pixels only as many as were announced.
    Intake Admit(ServerCommand command, size_t payloadBytes) const;

    /// Nothing when the command is malformed or out of order: the connection must then end.
    std::optional<Answer> Execute(ServerCommand command, ByteView payload);

    bool HoldsLock() const { return phase_ != Phase::Unlocked; }
    /// Holds the lock with no frame begun: a frame begins with its output, and ends with its
    /// pixels or an abort. Only here may the lock's turn end.
    bool IsBetweenFrames() const { return phase_ == Phase::Locked; }

private:
    /// Each lies within the one before it. In a sample, the draw list points into the scenes.
    enum class Phase { Unlocked, Locked, HasOutput, InFrame, InSample };

    struct Instance : InstanceRenderState {
        /// A particle build uses the settings up, and a sample needs particles that fit the scene.
        enum class Stage { Stale, HasSettings, HasParticles };

        struct Emitter {
            OutputBufferDesc layer;
            std::vector<uint8_t> pixels;
        };

        Stage stage = Stage::Stale;
        std::array<Emitter, kGroupCount> emitters;
        /// What it keeps in all, and of that, in its scene and in each layer's texture.
        uint64_t keptBytes = 0;
        uint64_t sceneBytes = 0;
        std::array<uint64_t, 1 + kTextureMapCount> textureBytes{};
        int64_t buildFrame = 0;  ///< The frame that `builds` counts in.
        int32_t builds = 0;
    };

    struct Message {
        ServerCommand command;
        int index;  ///< Within a run of commands.
        ByteView payload;
    };

    /// A descriptor that waits for its pixels.
    struct AnnouncedLayer {
        ServerCommand pixelsCommand;
        OutputBufferDesc layer;
    };

    struct Rule;
    using Result = std::optional<Answer>;

    static const Rule* FindRule(ServerCommand command);
    size_t LargestPayload(const Rule& rule, ServerCommand command) const;

    Result Lock(const Message&);
    Result Unlock(const Message&);
    Result Greet(const Message& message);
    Result SelectInstance(const Message& message);
    Result ReleaseInstance(const Message&);
    Result SetOutput(const Message& message);

    Result DescribeOverrideLayer(const Message& message);
    Result UploadOverrideLayer(const Message& message);
    Result DescribeTextureMap(const Message& message);
    Result UploadTextureMap(const Message& message);
    Result DescribeEmitterLayer(const Message& message);
    Result KeepEmitterLayer(const Message& message);
    Result SetOutline(const Message& message);
    Result SetContour(const Message& message);
    Result SetComp(const Message& message);
    Result SetScene(const Message& message);
    Result SetSettings(const Message& message);

    Result SetLights(const Message& message);
    Result SetCamera(const Message& message);
    Result SetupFrame(const Message& message);
    Result SetDepthOfField(const Message& message);
    Result BuildParticles(const Message&);
    Result SetRequest(const Message& message);
    Result SetRender(const Message& message);
    Result RenderSample(const Message& message);
    Result GetLosses(const Message&);
    Result EndFrame(const Message&);
    Result AbortFrame(const Message&);

    Instance& Selected() { return instances_[selectedId_]; }
    /// Counts a change in what the connection keeps, from `before` bytes to `after`, in `counter`
    /// and in the connection's tally. False, with nothing changed, when the server refuses it.
    bool Rekeep(uint64_t& counter, uint64_t before, uint64_t after);
    bool KeepAnswer(size_t size);
    bool AnnounceLayer(const Message& message, ServerCommand pixelsCommand);
    std::optional<OutputBufferDesc> TakeAnnouncedLayer(const Message& message);
    Result DescribeTexture(const Message& message, int slot, ServerCommand pixelsCommand);
    bool TakeBuild(Instance& instance);
    Result UploadTexture(const Message& message, int slot);
    void LeaveFrame();

    RenderBackend& backend_;
    RenderLease& lease_;
    KeptMemory& memory_;
    const RenderLease::Peer peer_;
    uint64_t keptBytes_ = 0;  ///< Counted in the server's tally.
    uint64_t ownBytes_ = 0;   ///< Of that, not in an instance: the lights and the answer.
    bool greeted_ = false;    ///< Nothing else is taken before a greeting from this build.
    Phase phase_ = Phase::Unlocked;

    std::map<int64_t, Instance> instances_;
    int64_t selectedId_ = 0;
    std::optional<AnnouncedLayer> announced_;

    // A frame does the work that its set-up asks for and no more, so that a client cannot keep the
    // lock by having the server render without end.
    int64_t frame_ = 0;  ///< Counts the frames set up.
    int32_t frameSubFrames_ = 0;
    int64_t samplesLeft_ = 0;

    FrameOutput output_;
    RenderRequest request_;
    std::vector<uint8_t> answerData_;
};

}  // namespace voxtrel
