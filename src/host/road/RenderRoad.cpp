/*
 * Takes in one instance per call and, on the call for the layer's last instance, draws the whole
 * layer through a `RenderBackend`. `RenderInstance` refreshes the instance's state, then
 * `UnifiedRender` picks the participants and the owner, and loops over sub-frames and the lens
 * samples in each. The working request is changed along the way: each sub-frame replaces its
 * camera and sample settings, and each lens sample its camera. Steps return false to stop the
 * frame, and `Check` puts a backend status into the host's message and result.
 */
#include "host/road/RenderRoad.h"

#include <algorithm>
#include <deque>

#include "foundation/log/Profiler.h"
#include "foundation/math/Convert.h"
#include "host/instance/InstanceState.h"
#include "host/instance/ReadInstance.h"
#include "host/params/ParamReaders.h"
#include "host/replicator/particles/Particle.h"
#include "host/request/BuildRenderRequest.h"
#include "host/request/CompCamera.h"
#include "host/road/HostLayers.h"
#include "host/road/LayerInstances.h"
#include "host/road/LensSamples.h"

namespace voxtrel {
namespace {

using namespace hostapi;

constexpr char kUnsupportedFrameMessage[] =
    "Your video card does not support the selected configuration,\n please reduce the layer size.";
constexpr char kFrameOutOfMemoryMessage[] =
    "There is not enough memory left for a frame of this size,\n please reduce the layer size.";

/// An instance whose groups are drawn.
struct Participant {
    Participant(CommandContext& context, const InstanceEntry& entry, int64_t index)
        : entry(entry), index(index), state(context, entry.sequenceData) {}

    // Refers into the span given to `Run`, so the entries must outlive the participants.
    const InstanceEntry& entry;
    int64_t index;
    LockedHandle<InstanceState> state;
};

/// One frame of a layer's instances. Each step returns whether the frame goes on.
class UnifiedRender {
public:
    UnifiedRender(CommandContext& context, RenderBackend& backend)
        : context_(context), backend_(backend), frameTime_(context.in.currentTime) {}

    void Run(std::span<const InstanceEntry> entries) {
        InstanceState* owner = ChooseParticipants(entries);
        if (!owner) return;

        // A copy, because the camera and sample settings are rewritten during the frame while the
        // owner's own request must stay as it was built.
        request_ = owner->request;
        if (!Check(backend_.SetupFrame(*owner, request_))) return;
        // Once `SetupFrame` has succeeded, a failure or a cancel in the loops goes to
        // `AbortFrame`, and `EndFrame` is not called.
        if (RenderSubFrames()) {
            if (Check(backend_.EndFrame())) ReportLosses();
        } else {
            backend_.AbortFrame();
        }
    }

private:
    /// Returns the owner's state; null when every instance is unified.
    InstanceState* ChooseParticipants(std::span<const InstanceEntry> entries) {
        // Searches from the back for the last entry that is not unified. With unified flags yes,
        // no, no, yes the owner is entry 2, and entries 0, 2 and 3 take part.
        const auto owner =
            std::ranges::find(entries.rbegin(), entries.rend(), false, &InstanceEntry::unified);
        if (owner == entries.rend()) return nullptr;

        InstanceState* ownerState = nullptr;
        for (const InstanceEntry& entry : entries) {
            if (!entry.sequenceData || (!entry.unified && &entry != &*owner)) continue;
            // The index is the place among all entries, skipped ones included, so in that example
            // the participants keep 0, 2 and 3.
            participants_.emplace_back(context_, entry, &entry - entries.data());
            if (!entry.unified) ownerState = participants_.back().state.Get();
        }
        return ownerState;
    }

    bool RenderSubFrames() {
        // The loop moves the context's current time so that cameras and parameters are read at
        // each sub-frame's moment; this puts it back on every way out.
        const TimeRestorer restorer(context_);
        for (int32_t subFrame = 0; subFrame < request_.subFrames; ++subFrame) {
            // Spreads the sub-frames over the shutter, leaving out its end. With a shutter of 0.5,
            // 4 sub-frames and a time step of 100, the frames are 0, 0.125, 0.25 and 0.375, and
            // the time offsets 0, 12, 25 and 37.
            const float frames = subFrame * request_.shutter / request_.subFrames;
            context_.in.currentTime =
                frameTime_ + TruncateToInt(context_.in.localTimeStep * frames);
            if (!BeginSubFrame() || !RenderSamples()) return false;
        }
        return true;
    }

    bool BeginSubFrame() {
        request_.camera = ReadCameraAndComp(context_, request_.nearPlane, request_.farPlane);
        // Must follow the camera read, from which it derives the settings, and precede
        // `RenderSamples`, which uses the sample count and spread it sets.
        if (const auto block = PrepareSampleSettings(request_, GetDownsample(context_))) {
            backend_.SetDepthOfField(*block);
        }
        // Each participant's parameters are read at this sub-frame's time just before its
        // particles are built from them. The first failure stops the rest.
        return std::ranges::all_of(participants_, [this](const Participant& participant) {
            return ReadParams(participant) &&
                   Check(backend_.BuildParticles(*participant.state, request_.camera));
        });
    }

    bool ReadParams(const Participant& participant) {
        const ProfileSection section("ReadParams", "AEPluginConnection::UnifiedRender", 5065);
        RequestInstanceSettings(context_, participant.entry);
        return context_.result == Error::None;
    }

    bool RenderSamples() {
        // Every shift starts from this camera; starting from the previous sample's would add the
        // offsets up.
        const CameraBlock centred = request_.camera;
        const std::span<const Float2> pattern = SamplePattern(request_.dofQuality);
        for (int32_t sample = 0; sample < request_.samples; ++sample) {
            if (!ReportProgress()) return false;
            if (request_.samples > 1) {
                // Moves the pattern's centre from (0.5, 0.5) to the origin before scaling: a point
                // at (0.75, 0.5) with a spread of 2 gives an offset of (0.5, 0).
                const Float2 offset = (pattern[sample] - Float2(0.5f, 0.5f)) * request_.dofSpread;
                request_.camera = ShiftLens(centred, offset);
            }
            if (!RenderSample()) return false;
        }
        return true;
    }

    bool RenderSample() {
        backend_.BeginSample(request_);
        for (const Participant& participant : participants_) {
            backend_.SetRender(participant.index, *participant.state);
        }
        // The count runs on across sub-frames. With 47 samples in each, the second sub-frame
        // begins with sample 48, so all samples weigh the same in the frame.
        return Check(backend_.RenderSample(static_cast<float>(++samplesDone_)));
    }

    bool ReportProgress() {
        context_.result = context_.Host().ReportProgress(context_.in.instance, samplesDone_,
                                                         request_.samples * request_.subFrames);
        return context_.result == Error::None;
    }

    /// Someone at the host's window sees the gap, a model or a picture, and can relink the file.
    /// Where there is none, the frame would pass for complete: the host hears a line for each
    /// thing that it lacks, and keeps the picture.
    void ReportLosses() {
        if (context_.Host().MainWindow()) return;
        LossList losses;
        for (const Participant& participant : participants_) losses.Add(participant.state->losses);
        if (losses.IsEmpty()) return;

        UtilitySuite* utility = context_.suites.Find<UtilitySuite>();
        // Without the suite there is only the single return message, so just the first line is
        // passed on.
        if (!utility) return context_.out.SetReturnMessage(losses.Lines().front());
        for (const std::string& line : losses.Lines()) {
            utility->ReportInfo(context_.pluginId, line);
        }
    }

    /// Tells the host what it should know of a step that did not succeed.
    bool Check(RenderStatus status) {
        switch (status) {
            case RenderStatus::Done: return true;
            // This case and the next leave `result` alone: the host gets a message but no error
            // code from here.
            case RenderStatus::NoOpenGL: context_.out.SetReturnMessage(kNoOpenGLMessage); break;
            case RenderStatus::UnsupportedFrame:
                context_.out.SetReturnMessage(kUnsupportedFrameMessage);
                break;
            case RenderStatus::FrameOutOfMemory: {
                // Where the targets fit, the size may not be what is short.
                const std::string shortfall = backend_.DescribeFrameShortfall();
                // The view points into `shortfall`, which must therefore live until the call is
                // over.
                context_.out.SetReturnMessage(shortfall.empty() ? kFrameOutOfMemoryMessage
                                                                : std::string_view(shortfall));
                context_.result = Error::OutOfMemory;
                break;
            }
            case RenderStatus::TooManyParticles:
                context_.out.SetReturnMessage(kTooManyParticlesMessage);
                context_.result = Error::OutOfMemory;
                break;
            case RenderStatus::ServerLost:
                context_.out.SetReturnMessage(kServerLostMessage);
                [[fallthrough]];
            case RenderStatus::Failed: context_.result = Error::Internal; break;
        }
        return false;
    }

    CommandContext& context_;
    RenderBackend& backend_;
    const int32_t frameTime_;
    // A deque adds elements at its end without moving those already there, so participants keep
    // their locks and addresses as it grows.
    std::deque<Participant> participants_;
    RenderRequest request_;
    int32_t samplesDone_ = 0;
};

}  // namespace

void RenderInstance(CommandContext& context, RenderBackend& backend) {
    const LockedHandle<InstanceState> state(context, context.in.sequenceData);
    if (!state) {
        context.result = Error::Internal;
        return;
    }
    CheckoutLayerTextures(context, *state, backend);
    ReadSceneSettingsParam(context, *state);
    // A unified instance is drawn with the owner's request, so it builds none of its own.
    if (!IsUnified(context)) state->request = BuildRenderRequest(context);

    const std::vector<InstanceEntry> entries = CollectInstances(context);
    // Calls for earlier instances end here, having only refreshed their state for the last one to
    // draw.
    const bool isLast = !entries.empty() && entries.back().sequenceData == context.in.sequenceData;
    if (isLast && context.result == Error::None) UnifiedRender(context, backend).Run(entries);
}

}  // namespace voxtrel
