/*
 * Carries out the render steps by sending them as commands over a server link and turning the
 * replies into a `RenderStatus`. Work happens between `lock` and `unlock`: `SetupFrame` starts the
 * list of participants, later steps select an instance and send what it needs, and `EndFrame`
 * fetches the losses and then the pixels. `Run` passes a failure back to its caller, while `Send`
 * turns one into the loss of the server. Once `loss_` is set, `Run` sends nothing more. One
 * scratch buffer, `packedPixels_`, serves pixels in both directions.
 */
#include "host/server/RemoteBackend.h"

#include <algorithm>

#include "host/effect/InstanceRenderState.h"
#include "host/road/RenderLock.h"
#include "host/server/WireRecords.h"

namespace voxtrel {
namespace {

using Command = ServerCommand;

void CopyRows(const OutputBufferDesc& from, const OutputBufferDesc& to) {
    const int32_t rowBytes = Packed(from).rowBytes;
    for (int32_t y = 0; y < from.height; ++y) std::copy_n(from.Row(y), rowBytes, to.Row(y));
}

/// Describes `storage` as the same picture without padding.
OutputBufferDesc PackedIn(std::vector<uint8_t>& storage, const OutputBufferDesc& buffer) {
    // The result points into `storage`, so it holds only until that vector is next resized.
    OutputBufferDesc packed = Packed(buffer);
    storage.resize(packed.SizeInBytes());
    packed.pixels = storage.data();
    return packed;
}

}  // namespace

// The lock is recursive: only the outermost call registers the cleanup and talks to the server. It
// returns with `RenderLock` held even if the server is lost, so each call needs its `unlock`, and
// the loss shows in the steps that follow.
void RemoteBackend::lock() {
    RenderLock().lock();
    if (lockDepth_++ > 0) return;

    // A crash never unlocks, and would keep the whole machine from rendering.
    platform::AddCrashCleanup(
        [](void* self) {
            static_cast<RemoteBackend*>(self)->link_.Close();
            // With the depth back at zero, a later `lock` counts as outermost again and opens the
            // link anew.
            static_cast<RemoteBackend*>(self)->lockDepth_ = 0;
        },
        this);

    // The server closes a connection that rests between frames, and keeps nothing of it.
    if (loss_ || (link_.IsOpen() && link_.SendCommand(Command::Lock) == ServerReply::Done)) return;
    // One that has stopped still takes connections, and would keep us waiting for its greeting.
    if (const std::optional<Unserved> stall = link_.Stall()) {
        Lose(*stall);
        return;
    }
    // A new connection knows none of the instances, so each must get an id and be selected again
    // before use.
    instanceIds_.clear();
    selectedId_ = 0;
    // A server that served us, and now hangs up on our greeting, is on its way out.
    Unserved why{};
    if (!link_.Reconnect(&why)) {
        const bool gone = why == Unserved::NoServer || why == Unserved::Refused;
        Lose(gone ? LossOfConnection() : why);
        return;
    }
    Send(Command::Lock);
}

void RemoteBackend::unlock() {
    if (--lockDepth_ == 0) {
        // Goes out while `RenderLock` is still held, so that no other thread can put a command on
        // the link in between.
        Send(Command::Unlock);
        platform::RemoveCrashCleanup(this);
    }
    RenderLock().unlock();
}

void RemoteBackend::SetOutput(const FrameOutput& output) {
    // Keeps the host's own row layout for `ReceivePixels`; the server is told of rows without
    // padding.
    output_ = output.buffer;
    FrameOutput packed = output;
    packed.buffer = Packed(output.buffer);
    Send(Command::SetOutput, Encode(packed));
}

void RemoteBackend::UploadLayers(InstanceRenderState& instance,
                                 std::span<const LayerUpload> layers) {
    Select(instance);
    for (const LayerUpload& layer : layers) {
        if (layer.slot == 0) {
            SendLayer(Command::DescribeOverrideLayer, Command::OverrideLayerPixels, layer.pixels);
        } else {
            // Slot 0 is the override layer, so texture maps count from slot 1: slot 3 goes out as
            // map 2.
            const int map = layer.slot - 1;
            SendLayer(Command::DescribeTextureMap + map, Command::TextureMapPixels + map,
                      layer.pixels);
        }
    }
}

RenderStatus RemoteBackend::SetupFrame(InstanceRenderState& owner, const RenderRequest& request) {
    // Emptying the list makes `JoinFrame` send each instance's scene and emitter layers once more
    // for the new frame.
    participants_.clear();
    JoinFrame(owner);  // Its scene has the environment.

    ByteWriter lights;
    for (const SceneLight& light : request.lights) WriteRecord(lights, light);
    Send(Command::SetLights, lights.Bytes());
    return Run(Command::SetupFrame, Encode<RenderSettings>(request));
}

void RemoteBackend::SetDepthOfField(const DepthOfFieldBlock& block) {
    Send(Command::SetDepthOfField, Encode(block));
}

RenderStatus RemoteBackend::BuildParticles(InstanceRenderState& instance,
                                           const CameraBlock& camera) {
    // Sends the scene and emitter layers only on the instance's first call in a frame; outlines,
    // settings and camera go out on every call.
    JoinFrame(instance);
    SendOutlines(instance);
    Send(Command::SetSettings, Encode<InstanceValues>(instance.settings));
    Send(Command::SetCamera, Encode(camera));
    return Run(Command::BuildParticles);
}

void RemoteBackend::BeginSample(const RenderRequest& request) {
    Send(Command::SetRequest, Encode<RenderSettings>(request));
}

void RemoteBackend::SetRender(int64_t index, InstanceRenderState& instance) {
    Select(instance);
    Send(Command::SetRender, BytesOf(index));
}

RenderStatus RemoteBackend::RenderSample(float sampleCount) {
    return Run(Command::RenderSample, BytesOf(sampleCount));
}

RenderStatus RemoteBackend::EndFrame() {
    // The losses are asked for before `EndFrame`, because the pixels follow directly on that
    // command's reply.
    for (InstanceRenderState* instance : participants_) {
        if (!ReceiveLosses(*instance)) return Failure();
    }
    const RenderStatus status = Run(Command::EndFrame);
    if (status != RenderStatus::Done) return status;
    return ReceivePixels() ? RenderStatus::Done : Failure();
}

void RemoteBackend::AbortFrame() {
    Send(Command::AbortFrame);
}

void RemoteBackend::ReleaseInstance(InstanceRenderState& instance) {
    // `Select` would give an unknown instance an id just to release it.
    if (!instanceIds_.contains(&instance)) return;
    Select(instance);
    Send(Command::ReleaseInstance);
    // The key is an address, which a later instance may reuse; it must not inherit this id.
    instanceIds_.erase(&instance);
}

// A step that nobody hears of is one that the server should not refuse.
void RemoteBackend::Send(ServerCommand command, ByteView payload) {
    if (Run(command, payload) != RenderStatus::Done) Lose(Unserved::Refused);
}

RenderStatus RemoteBackend::Run(ServerCommand command, ByteView payload) {
    if (loss_) return RenderStatus::ServerLost;
    switch (link_.SendCommand(command, payload)) {
        case ServerReply::Done: return RenderStatus::Done;
        case ServerReply::TooManyParticles: return RenderStatus::TooManyParticles;
        case ServerReply::TurnOver: return Lose(Unserved::Cut);
        case ServerReply::KeptWaiting: return Lose(Unserved::KeptWaiting);
        default: return Failure();
    }
}

RenderStatus RemoteBackend::Failure() {
    // An open link means that only this step failed, and later frames may still succeed.
    if (link_.IsOpen()) return RenderStatus::Failed;
    const std::optional<Unserved> stall = link_.Stall();
    return Lose(stall ? *stall : LossOfConnection());
}

Unserved RemoteBackend::LossOfConnection() {
    return link_.HasServerEnded() ? Unserved::ServerEnded : Unserved::Gone;
}

RenderStatus RemoteBackend::Lose(Unserved why) {
    // The first reason stands: after `Run` has recorded `Cut`, the `Refused` that `Send` adds
    // changes nothing.
    if (!loss_) loss_ = why;
    link_.Close();
    return RenderStatus::ServerLost;
}

void RemoteBackend::Select(const InstanceRenderState& instance) {
    int64_t& id = instanceIds_[&instance];
    // Zero marks an entry the map has just created. The counter goes on across reconnections: if
    // ids 1 and 2 were given out before, the next instance selected gets 3.
    if (id == 0) id = ++lastInstanceId_;
    if (std::exchange(selectedId_, id) != id) Send(Command::SelectInstance, BytesOf(id));
}

/// Selects the instance, and sends what stays the same for all sub-frames if it has not been sent.
void RemoteBackend::JoinFrame(InstanceRenderState& instance) {
    Select(instance);
    if (std::ranges::count(participants_, &instance) != 0) return;
    participants_.push_back(&instance);

    Send(Command::SetScene, instance.settings.scene->Save());
    for (int group = 0; group < kGroupCount; ++group) {
        SendLayer(Command::DescribeEmitterLayer + group, Command::EmitterLayerPixels + group,
                  instance.settings.groups[group].emitterLayer);
    }
}

void RemoteBackend::SendLayer(ServerCommand describe, ServerCommand pixels,
                              const OutputBufferDesc& layer) {
    const OutputBufferDesc packed = PackedIn(packedPixels_, layer);
    Send(describe, Encode(packed));
    // An empty layer is described but has no pixel command after it.
    if (packedPixels_.empty()) return;
    CopyRows(layer, packed);
    Send(pixels, packedPixels_);
}

void RemoteBackend::SendOutlines(const InstanceRenderState& instance) {
    for (int slot = 0; slot < kPathLayerCount; ++slot) {
        const auto& [contours, scale, ignoreHandles] = instance.pathLayers[slot];
        // Sent for an empty path too, with a count of zero. A path of three contours takes one
        // `SetOutline` and three `SetContour` commands, each naming its slot and index.
        Send(Command::SetOutline,
             Encode(OutlineHeader{slot, std::ssize(contours), scale, ignoreHandles}));
        for (int64_t index = 0; index < std::ssize(contours); ++index) {
            ByteWriter contour;
            WriteRecord(contour, ContourHeader{slot, index, std::ssize(contours[index])});
            contour.WriteArray(contours[index]);
            Send(Command::SetContour, contour.Bytes());
        }
    }
    Send(Command::SetComp,
         Encode(CompFormat{instance.compSize.x, instance.compSize.y, instance.compPixelAspect}));
}

bool RemoteBackend::ReceiveLosses(InstanceRenderState& instance) {
    Select(instance);
    Send(Command::GetLosses);
    uint32_t length = 0;
    // The length comes from the other process, so it is checked before it sizes a buffer. After a
    // refusal the unread text would be taken for the next reply, hence the link is closed.
    if (!link_.Receive(WritableBytesOf(length)) || length > kMaxPayloadBytes) {
        link_.Close();
        return false;
    }
    std::vector<uint8_t> bytes(length);
    if (!link_.Receive(bytes)) return false;
    std::string_view lines = BytesAsText(bytes);
    instance.losses.Clear();
    // Each loss ends in a newline: "a\nb\n" gives two entries, and a tail without one is dropped.
    // The old list is cleared only once the whole text has arrived.
    for (size_t end = lines.find('\n'); end != std::string_view::npos; end = lines.find('\n')) {
        instance.losses.Add(std::string(lines.substr(0, end)));
        lines.remove_prefix(end + 1);
    }
    return true;
}

/// The host's buffer gets all of the frame or none of it.
bool RemoteBackend::ReceivePixels() {
    const OutputBufferDesc packed = PackedIn(packedPixels_, output_);
    if (!link_.Receive(packedPixels_)) return false;
    CopyRows(packed, output_);
    return true;
}

}  // namespace voxtrel
