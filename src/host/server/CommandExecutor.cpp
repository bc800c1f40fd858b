/*
 * Turns one connection's wire messages into calls on the render back end. Each command passes
 * through Admit, which checks it against a table of phases and payload sizes, and Execute then
 * hands it to the table's handler, which decodes the payload, updates the kept instance or request
 * and calls the back end. A client greets, locks, sets an output, sets up a frame, then builds
 * particles and renders samples, and ends or aborts the frame; phase_ records how far it has come.
 * An instance's stage adds a second order within that: settings, then particles, then drawing.
 * Whatever outlasts a command is charged through Rekeep before it is stored.
 */
#include "host/server/CommandExecutor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "host/road/LensSamples.h"
#include "host/server/WireRecords.h"

namespace voxtrel {
namespace {

using Answer = CommandExecutor::Answer;

constexpr Answer kDone;
// An empty result ends the connection, whereas ServerReply::Failed is an ordinary answer that the
// client gets to read.
constexpr std::nullopt_t kRefused = std::nullopt;

// Any status other than Done and TooManyParticles reaches the client as plain Failed.
Answer AnswerFor(RenderStatus status) {
    if (status == RenderStatus::TooManyParticles) return {ServerReply::TooManyParticles};
    return {status == RenderStatus::Done ? ServerReply::Done : ServerReply::Failed};
}

template <typename Number>
std::optional<Number> DecodeNumber(ByteView payload) {
    // Admit sets only an upper bound, so a shorter payload gets this far. Four bytes sent for an
    // int64_t are admitted and then refused here.
    if (payload.size() != sizeof(Number)) return std::nullopt;
    return ByteReader(payload).Read<Number>();
}

/// A record's fields travel without its padding, so its size in memory bounds it on the wire.
template <typename Record>
constexpr size_t kRecord = sizeof(Record);
// For commands that carry nothing: even one byte of payload has them refused.
constexpr size_t kBare = 0;
/// A scene stream, a list of lights or a contour may be as long as a message can be.
constexpr size_t kAnyLength = kMaxPayloadBytes;
/// Pixels come in the number of bytes that the layer's descriptor announced.
constexpr size_t kAnnounced = std::numeric_limits<size_t>::max();

}  // namespace

/// When a run of commands may come, who runs them, and how much each may carry.
struct CommandExecutor::Rule {
    ServerCommand first;
    Result (CommandExecutor::*handler)(const Message&);
    // Both ends are included, and the comparison relies on the order in which Phase lists its
    // values. Locked to InFrame also takes in HasOutput, but not InSample.
    Phase earliest;
    Phase latest;
    size_t largestPayload;
    // How many consecutive command numbers share the row. With a first of 40 and a count of 3, the
    // row covers 40, 41 and 42, and the handler sees them as index 0, 1 and 2.
    int count = 1;
};

// Gives a pointer into a static table, so it stays valid, or null for a command that no row
// covers. Commands that change a scene, its settings or its emitters stop at InFrame, because a
// sample's draw list points into the scenes.
const CommandExecutor::Rule* CommandExecutor::FindRule(ServerCommand command) {
    using enum Phase;
    using C = ServerCommand;
    using E = CommandExecutor;
    // clang-format off
    static constexpr Rule kRules[] = {
        {C::Greet,                 &E::Greet,                 Unlocked,  Unlocked,  kRecord<BuildStamp>},
        {C::Lock,                  &E::Lock,                  Unlocked,  Unlocked,  kBare},
        {C::Unlock,                &E::Unlock,                Locked,    InSample,  kBare},
        {C::SelectInstance,        &E::SelectInstance,        Locked,    InSample,  kRecord<int64_t>},
        {C::ReleaseInstance,       &E::ReleaseInstance,       Locked,    HasOutput, kBare},
        {C::SetOutput,             &E::SetOutput,             Locked,    HasOutput, kRecord<FrameOutput>},
        {C::DescribeOverrideLayer, &E::DescribeOverrideLayer, Locked,    HasOutput, kRecord<OutputBufferDesc>},
        {C::OverrideLayerPixels,   &E::UploadOverrideLayer,   Locked,    HasOutput, kAnnounced},
        {C::DescribeTextureMap,    &E::DescribeTextureMap,    Locked,    HasOutput, kRecord<OutputBufferDesc>, kTextureMapCount},
        {C::TextureMapPixels,      &E::UploadTextureMap,      Locked,    HasOutput, kAnnounced, kTextureMapCount},
        {C::DescribeEmitterLayer,  &E::DescribeEmitterLayer,  Locked,    InFrame,   kRecord<OutputBufferDesc>, kGroupCount},
        {C::EmitterLayerPixels,    &E::KeepEmitterLayer,      Locked,    InFrame,   kAnnounced, kGroupCount},
        {C::SetOutline,            &E::SetOutline,            Locked,    InFrame,   kRecord<OutlineHeader>},
        {C::SetContour,            &E::SetContour,            Locked,    InFrame,   kAnyLength},
        {C::SetComp,               &E::SetComp,               Locked,    InFrame,   kRecord<CompFormat>},
        {C::SetScene,              &E::SetScene,              Locked,    InFrame,   kAnyLength},
        {C::SetSettings,           &E::SetSettings,           Locked,    InFrame,   kRecord<InstanceValues>},
        {C::SetLights,             &E::SetLights,             Locked,    HasOutput, kAnyLength},
        {C::SetupFrame,            &E::SetupFrame,            HasOutput, HasOutput, kRecord<RenderSettings>},
        {C::SetDepthOfField,       &E::SetDepthOfField,       InFrame,   InFrame,   kRecord<DepthOfFieldBlock>},
        {C::SetCamera,             &E::SetCamera,             InFrame,   InFrame,   kRecord<CameraBlock>},
        {C::BuildParticles,        &E::BuildParticles,        InFrame,   InFrame,   kBare},
        {C::SetRequest,            &E::SetRequest,            InFrame,   InFrame,   kRecord<RenderSettings>},
        {C::SetRender,             &E::SetRender,             InSample,  InSample,  kRecord<int64_t>},
        {C::RenderSample,          &E::RenderSample,          InSample,  InSample,  kRecord<float>},
        {C::GetLosses,             &E::GetLosses,    InFrame,   InFrame,   kBare},
        {C::EndFrame,              &E::EndFrame,              InFrame,   InFrame,   kBare},
        {C::AbortFrame,            &E::AbortFrame,            Locked,    InSample,  kBare},
    };
    // clang-format on
    const Rule* rule = std::ranges::find_if(kRules, [command](const Rule& row) {
        return command >= row.first && command < row.first + row.count;
    });
    return rule == std::end(kRules) ? nullptr : rule;
}

// Pixels have no fixed bound: theirs is the size in the descriptor that waits for exactly this
// command. After a descriptor for texture map 2, pixels for map 1 are allowed 0 bytes. An empty
// message then still passes Admit, and TakeAnnouncedLayer refuses it.
size_t CommandExecutor::LargestPayload(const Rule& rule, ServerCommand command) const {
    if (rule.largestPayload != kAnnounced) return rule.largestPayload;
    const bool announced = announced_ && announced_->pixelsCommand == command;
    return announced ? announced_->layer.SizeInBytes() : 0;
}

// Changes nothing, so it can be asked about a header before the payload is read and again by
// Execute.
CommandExecutor::Intake CommandExecutor::Admit(ServerCommand command, size_t payloadBytes) const {
    if (!greeted_ && command != ServerCommand::Greet) return Intake::Refused;
    const Rule* rule = FindRule(command);
    // A command without a row is passed over rather than refused, provided that its length is
    // within the protocol's limit. Execute answers it with Done.
    if (!rule) return payloadBytes <= kMaxPayloadBytes ? Intake::Skipped : Intake::Refused;

    const bool inTurn = phase_ >= rule->earliest && phase_ <= rule->latest;
    const bool fits = payloadBytes <= LargestPayload(*rule, command);
    return inTurn && fits ? Intake::Kept : Intake::Refused;
}

CommandExecutor::~CommandExecutor() {
    // Returns the whole charge at once, instances included, so the instances below are released
    // without a Rekeep for each.
    memory_.Give(keptBytes_);
    if (!HoldsLock() && instances_.empty()) return;

    // A client may go while it does not hold the render lock, yet its instances must still be
    // released in the back end, so the back end is locked here. Unlock comes first, so that no
    // frame or output is left when the instances go.
    const std::scoped_lock lock(backend_);
    if (HoldsLock()) Unlock({});
    for (auto& [id, instance] : instances_) backend_.ReleaseInstance(instance);
    instances_.clear();
}

std::optional<Answer> CommandExecutor::Execute(ServerCommand command, ByteView payload) {
    switch (Admit(command, payload.size())) {
        case Intake::Refused: return kRefused;
        case Intake::Skipped: return kDone;
        case Intake::Kept: break;
    }
    // Not null: Admit gives Kept only for a command that has a row.
    const Rule& rule = *FindRule(command);
    const int index = static_cast<int>(command) - static_cast<int>(rule.first);
    return (this->*rule.handler)({command, index, payload});
}

// Growth asks the server's tally first and touches the counters only once it agrees. Going from
// 100 to 160 bytes takes 60; going from 160 to 100 gives 60 back. Shrinking cannot fail, which is
// why callers that drop something to 0 ignore the result. Callers that store data call this before
// they replace it, so a refusal leaves the old data in place.
bool CommandExecutor::Rekeep(uint64_t& counter, uint64_t before, uint64_t after) {
    if (after > before) {
        if (!memory_.Take(after - before)) return false;
        counter += after - before;
        keptBytes_ += after - before;
    } else {
        memory_.Give(before - after);
        // The counters are unsigned, so the subtraction is capped to keep them from wrapping below
        // zero.
        counter -= std::min(counter, before - after);
        keptBytes_ -= std::min(keptBytes_, before - after);
    }
    return true;
}

// The connection.

CommandExecutor::Result CommandExecutor::Greet(const Message& message) {
    // A payload that does not decode gives an empty optional, which equals no stamp, so it counts
    // as a mismatch. The client is told Failed, and until a greeting matches, Admit refuses
    // everything but another greeting.
    greeted_ = Decode<BuildStamp>(message.payload) == BuildStamp::OfThisBuild();
    return Answer{greeted_ ? ServerReply::Done : ServerReply::Failed};
}

CommandExecutor::Result CommandExecutor::Lock(const Message&) {
    if (!lease_.Take(this, peer_)) return kRefused;
    phase_ = Phase::Locked;
    return kDone;
}

CommandExecutor::Result CommandExecutor::Unlock(const Message&) {
    // The frame and its output must be gone before the lease is given back, or the next holder
    // would find them in the back end. LeaveFrame ends in Locked, so the phase is set to Unlocked
    // after it.
    LeaveFrame();
    phase_ = Phase::Unlocked;
    lease_.Give(this);
    return kDone;
}

CommandExecutor::Result CommandExecutor::SelectInstance(const Message& message) {
    const auto id = DecodeNumber<int64_t>(message.payload);
    // The limit applies to new ids only: with kMaxInstances already kept, a client can still
    // switch between those it has.
    if (!id || (std::ssize(instances_) >= kMaxInstances && !instances_.contains(*id))) {
        return kRefused;
    }
    if (!instances_.contains(*id)) {
        // Charged to a local count first, so that a refused instance never enters the map. The
        // charge then becomes the instance's opening balance, and ReleaseInstance gives it back
        // with the rest.
        uint64_t kept = 0;
        if (!Rekeep(kept, 0, sizeof(Instance))) return kRefused;
        instances_[*id].keptBytes = kept;
    }
    selectedId_ = *id;
    return kDone;
}

CommandExecutor::Result CommandExecutor::ReleaseInstance(const Message&) {
    Instance& instance = Selected();
    Rekeep(instance.keptBytes, instance.keptBytes, 0);
    backend_.ReleaseInstance(instance);
    // Erased last, since `instance` refers into the map and the back end still needs it for the
    // release.
    instances_.erase(selectedId_);
    return kDone;
}

CommandExecutor::Result CommandExecutor::SetOutput(const Message& message) {
    const auto output = Decode<FrameOutput>(message.payload);
    if (!output) return kRefused;
    output_ = *output;
    backend_.SetOutput(output_);
    phase_ = Phase::HasOutput;
    return kDone;
}

// Layers.

bool CommandExecutor::AnnounceLayer(const Message& message, ServerCommand pixelsCommand) {
    const auto layer = Decode<OutputBufferDesc>(message.payload);
    // There is room for one descriptor. A second one replaces the first, so each layer's pixels
    // must follow their own descriptor before the next is sent.
    if (layer) announced_ = {pixelsCommand, *layer};
    return layer.has_value();
}

/// The descriptor that the message's pixels belong to, pointing at them.
std::optional<OutputBufferDesc> CommandExecutor::TakeAnnouncedLayer(const Message& message) {
    // The descriptor is used up whatever the outcome, so it serves for one pixel message at most.
    std::optional<AnnouncedLayer> announced = std::exchange(announced_, std::nullopt);
    // Admit lets through fewer bytes than announced, but here the size must match exactly: 4000
    // bytes for a layer of 4096 are refused, since the descriptor would have the reader go past
    // the payload's end.
    if (!announced || announced->pixelsCommand != message.command || message.payload.empty() ||
        announced->layer.SizeInBytes() != message.payload.size()) {
        return std::nullopt;
    }
    // The pointer is good only while the message's payload is. A caller that keeps the layer must
    // copy the pixels and point the layer at its copy, as KeepEmitterLayer does.
    announced->layer.pixels = const_cast<uint8_t*>(message.payload.data());
    return announced->layer;
}

// Slot 0 is the override layer, and texture map n has slot 1 + n, in textureBytes as in the back
// end's uploads.
CommandExecutor::Result CommandExecutor::DescribeTexture(const Message& message, int slot,
                                                         ServerCommand pixelsCommand) {
    if (!AnnounceLayer(message, pixelsCommand)) return kRefused;
    // An empty layer has no pixels to wait for, so its descriptor alone clears the slot and gives
    // back what the old texture was charged.
    if (announced_->layer.SizeInBytes() == 0) {
        Instance& instance = Selected();
        Rekeep(instance.keptBytes, std::exchange(instance.textureBytes[slot], 0), 0);
        backend_.UploadLayers(instance, std::array{LayerUpload{slot}});
    }
    return kDone;
}

CommandExecutor::Result CommandExecutor::UploadTexture(const Message& message, int slot) {
    const auto layer = TakeAnnouncedLayer(message);
    Instance& instance = Selected();
    uint64_t& bytes = instance.textureBytes[slot];
    // The order matters: a message without a valid layer is refused before anything is charged.
    if (!layer || !Rekeep(instance.keptBytes, bytes, message.payload.size())) return kRefused;
    bytes = message.payload.size();
    backend_.UploadLayers(instance, std::array{LayerUpload{slot, *layer}});
    return kDone;
}

CommandExecutor::Result CommandExecutor::DescribeOverrideLayer(const Message& message) {
    return DescribeTexture(message, 0, ServerCommand::OverrideLayerPixels);
}

CommandExecutor::Result CommandExecutor::UploadOverrideLayer(const Message& message) {
    return UploadTexture(message, 0);
}

CommandExecutor::Result CommandExecutor::DescribeTextureMap(const Message& message) {
    return DescribeTexture(message, 1 + message.index,
                           ServerCommand::TextureMapPixels + message.index);
}

CommandExecutor::Result CommandExecutor::UploadTextureMap(const Message& message) {
    return UploadTexture(message, 1 + message.index);
}

CommandExecutor::Result CommandExecutor::DescribeEmitterLayer(const Message& message) {
    if (!AnnounceLayer(message, ServerCommand::EmitterLayerPixels + message.index)) return kRefused;
    Instance& instance = Selected();
    // The charge is read from the old pixels' size, so it has to be given back before they are
    // dropped.
    Rekeep(instance.keptBytes, instance.emitters[message.index].pixels.size(), 0);
    instance.emitters[message.index] = {};
    // The settings hold a copy of the layer descriptor, with its pointer to the pixels just
    // dropped. Stale makes BuildParticles refuse until SetSettings has copied the current layers
    // again.
    instance.stage = Instance::Stage::Stale;
    return kDone;
}

CommandExecutor::Result CommandExecutor::KeepEmitterLayer(const Message& message) {
    const auto layer = TakeAnnouncedLayer(message);
    Instance& instance = Selected();
    Instance::Emitter& emitter = instance.emitters[message.index];
    if (!layer || !Rekeep(instance.keptBytes, emitter.pixels.size(), message.payload.size())) {
        return kRefused;
    }
    emitter = {*layer, {message.payload.begin(), message.payload.end()}};
    // The descriptor still points into the message, which does not last, so it is turned to the
    // instance's own copy.
    emitter.layer.pixels = emitter.pixels.data();
    instance.stage = Instance::Stage::Stale;
    return kDone;
}

// The rest of an instance.

CommandExecutor::Result CommandExecutor::SetOutline(const Message& message) {
    const auto header = Decode<OutlineHeader>(message.payload);
    if (!header) return kRefused;
    Instance& instance = Selected();
    OutlineShape& outline = instance.pathLayers[header->slot];
    // A few bytes ask for many contours, each of which takes room before its points come.
    constexpr uint64_t kContourBytes = sizeof(outline.contours[0]);
    const auto count = static_cast<size_t>(header->contourCount);
    // Counts what this command may change: room for every present contour, plus the points of
    // those about to be cut off. Going from 3 contours to 1, `before` is three times kContourBytes
    // plus the points of contours 1 and 2, and the new amount is one kContourBytes. Contour 0
    // keeps its points, and they stay charged.
    uint64_t before = outline.contours.size() * kContourBytes;
    for (size_t contour = count; contour < outline.contours.size(); ++contour) {
        before += outline.contours[contour].size() * sizeof(OutlinePoint);
    }
    if (!Rekeep(instance.keptBytes, before, count * kContourBytes)) return kRefused;
    outline.contours.resize(count);
    outline.scale = header->scale;
    outline.ignoreHandles = header->ignoreHandles;
    return kDone;
}

// Fills in one contour of an outline that SetOutline has already sized; an index at or past that
// count is refused. The points must take up the rest of the message exactly.
CommandExecutor::Result CommandExecutor::SetContour(const Message& message) {
    ByteReader reader(message.payload);
    const auto header = ReadRecord<ContourHeader>(reader);
    std::vector<OutlinePoint> points = reader.ReadArray<OutlinePoint>(header.pointCount);
    if (reader.Failed() || reader.Remaining() != 0) return kRefused;

    Instance& instance = Selected();
    auto& contours = instance.pathLayers[header.slot].contours;
    if (header.contour >= std::ssize(contours)) return kRefused;
    std::vector<OutlinePoint>& contour = contours[header.contour];
    if (!Rekeep(instance.keptBytes, contour.size() * sizeof(OutlinePoint),
                points.size() * sizeof(OutlinePoint))) {
        return kRefused;
    }
    contour = std::move(points);
    return kDone;
}

CommandExecutor::Result CommandExecutor::SetComp(const Message& message) {
    const auto comp = Decode<CompFormat>(message.payload);
    if (!comp) return kRefused;
    // Leaves the stage alone, so settings sent earlier still serve for a build.
    Selected().compSize = {comp->width, comp->height};
    Selected().compPixelAspect = comp->pixelAspect;
    return kDone;
}

// A scene takes about as much as its stream.
CommandExecutor::Result CommandExecutor::SetScene(const Message& message) {
    Instance& instance = Selected();
    if (!Rekeep(instance.keptBytes, instance.sceneBytes, message.payload.size())) return kRefused;
    instance.sceneBytes = message.payload.size();
    instance.settings.scene->Load(message.payload);
    // Particles built from the former scene no longer fit, so settings and a build must come again
    // before the instance can be drawn.
    instance.stage = Instance::Stage::Stale;
    return kDone;
}

CommandExecutor::Result CommandExecutor::SetSettings(const Message& message) {
    const auto values = Decode<InstanceValues>(message.payload);
    if (!values) return kRefused;
    Instance& instance = Selected();
    // Assigns only the part that travels on the wire; the rest of the settings, such as the scene,
    // stays.
    static_cast<InstanceValues&>(instance.settings) = *values;
    for (int group = 0; group < kGroupCount; ++group) {
        // Pixel pointers mean nothing across the connection, so the layers come from the
        // instance's own emitters. Emitter layers must therefore be sent before the settings that
        // use them.
        instance.settings.groups[group].emitterLayer = instance.emitters[group].layer;
    }
    instance.stage = Instance::Stage::HasSettings;
    return kDone;
}

// The frame.

CommandExecutor::Result CommandExecutor::SetLights(const Message& message) {
    std::vector<SceneLight> lights;
    ByteReader reader(message.payload);
    while (reader.Remaining() != 0) lights.push_back(ReadRecord<SceneLight>(reader));
    // An empty payload is valid and clears the lights. Otherwise they stay in the request for
    // later frames, until another list replaces them.
    if (reader.Failed() || !Rekeep(ownBytes_, request_.lights.size() * sizeof(SceneLight),
                                   lights.size() * sizeof(SceneLight))) {
        return kRefused;
    }
    request_.lights = std::move(lights);
    return kDone;
}

CommandExecutor::Result CommandExecutor::SetupFrame(const Message& message) {
    const auto settings = Decode<RenderSettings>(message.payload);
    if (!settings) return kRefused;
    // Replaces the settings but keeps the lights and the camera, which arrive by commands of their
    // own.
    static_cast<RenderSettings&>(request_) = *settings;
    // Settings sent before the set-up serve the set-up itself, but not a build: each instance
    // needs SetSettings again within the frame.
    for (auto& [id, instance] : instances_) instance.stage = Instance::Stage::Stale;

    const RenderStatus status = backend_.SetupFrame(Selected(), request_);
    // On failure the phase stays HasOutput, so the client may try another set-up, or abort.
    if (status == RenderStatus::Done) {
        phase_ = Phase::InFrame;
        ++frame_;
        // Copied because SetRequest later overwrites the request's own subFrames; the frame's
        // allowance must stay as it was at set-up. With 4 sub-frames and a pattern of 16 lens
        // positions, samplesLeft_ starts at 64. The product is worked out in 64 bits so that it
        // does not overflow an int.
        frameSubFrames_ = request_.subFrames;
        // Each sub-frame takes as many lens positions as depth of field asks for, one at least.
        samplesLeft_ = int64_t{request_.subFrames} * std::ssize(SamplePattern(request_.dofQuality));
    }
    return AnswerFor(status);
}

CommandExecutor::Result CommandExecutor::SetDepthOfField(const Message& message) {
    const auto block = Decode<DepthOfFieldBlock>(message.payload);
    if (!block) return kRefused;
    backend_.SetDepthOfField(*block);
    return kDone;
}

CommandExecutor::Result CommandExecutor::SetCamera(const Message& message) {
    const auto camera = Decode<CameraBlock>(message.payload);
    if (!camera) return kRefused;
    // Only stored here: the back end gets it with the next build, sample or set-up, while depth of
    // field is handed over at once.
    request_.camera = *camera;
    return kDone;
}

CommandExecutor::Result CommandExecutor::BuildParticles(const Message&) {
    using enum Instance::Stage;
    Instance& instance = Selected();
    // The stage is tested first, so a build that comes too early does not use up one of the
    // frame's builds.
    if (instance.stage != HasSettings || !TakeBuild(instance)) return kRefused;
    const RenderStatus status = backend_.BuildParticles(instance, request_.camera);
    // Either way the settings are used up, so the next sub-frame must send them again before it
    // builds.
    instance.stage = status == RenderStatus::Done ? HasParticles : Stale;
    return AnswerFor(status);
}

/// An instance builds its particles once in each sub-frame.
bool CommandExecutor::TakeBuild(Instance& instance) {
    // The first build in a new frame resets the count. With 2 sub-frames, `builds` is 0 and then 1
    // for the two that pass, and 2 for a third, which is refused.
    if (std::exchange(instance.buildFrame, frame_) != frame_) instance.builds = 0;
    return instance.builds++ < frameSubFrames_;
}

CommandExecutor::Result CommandExecutor::SetRequest(const Message& message) {
    const auto settings = Decode<RenderSettings>(message.payload);
    if (!settings) return kRefused;
    static_cast<RenderSettings&>(request_) = *settings;
    backend_.BeginSample(request_);
    // From here until RenderSample, the table admits little more than SetRender, so the scenes
    // that the draw list points into cannot be replaced.
    phase_ = Phase::InSample;
    return kDone;
}

CommandExecutor::Result CommandExecutor::SetRender(const Message& message) {
    const auto index = DecodeNumber<int64_t>(message.payload);
    if (!index || *index < 0 || *index >= kMaxInstances) return kRefused;
    // An instance that is Stale, or has settings but no particles yet, cannot be drawn.
    if (Selected().stage != Instance::Stage::HasParticles) return kRefused;
    backend_.SetRender(*index, Selected());
    return kDone;
}

CommandExecutor::Result CommandExecutor::RenderSample(const Message& message) {
    const auto count = DecodeNumber<float>(message.payload);
    // NaN would pass the comparison with 1, so finiteness is tested separately. A sample beyond
    // the frame's allowance is refused too.
    if (!count || !std::isfinite(*count) || *count < 1 || samplesLeft_ <= 0) return kRefused;
    --samplesLeft_;
    const RenderStatus status = backend_.RenderSample(*count);
    // The draw list is done with, so instances may change again before the next SetRequest. If the
    // sample failed, LeaveFrame drops the whole frame, and the client must begin again with
    // SetOutput.
    phase_ = Phase::InFrame;
    if (status != RenderStatus::Done) LeaveFrame();
    return AnswerFor(status);
}

CommandExecutor::Result CommandExecutor::GetLosses(const Message&) {
    std::string lines;
    for (const std::string& line : Selected().losses.Lines()) lines += line + '\n';
    ByteWriter writer;
    // The text's length goes ahead of it, so an instance without losses still answers with a
    // length of 0.
    writer.Write(static_cast<int32_t>(lines.size()));
    writer.WriteBytes(TextAsBytes(lines));
    if (!KeepAnswer(writer.Bytes().size())) return kRefused;
    answerData_.assign(writer.Bytes().begin(), writer.Bytes().end());
    return Answer{.data = answerData_};
}

CommandExecutor::Result CommandExecutor::EndFrame(const Message&) {
    if (!KeepAnswer(output_.buffer.SizeInBytes())) return kRefused;
    // Starts from zeros, so no bytes of an earlier answer can go out in pixels that the back end
    // leaves unwritten.
    answerData_.assign(output_.buffer.SizeInBytes(), 0);
    FrameOutput output = output_;
    output.buffer.pixels = answerData_.data();
    // The back end is pointed at the answer's buffer only now, for the final write. LeaveFrame
    // below takes that pointer away again before the buffer is reused.
    backend_.SetOutput(output);

    Answer answer = AnswerFor(backend_.EndFrame());
    if (answer.reply == ServerReply::Done) answer.data = answerData_;
    // The frame has ended in the back end, so the phase steps back first; otherwise LeaveFrame
    // would abort it as well.
    phase_ = Phase::HasOutput;
    LeaveFrame();
    return answer;
}

CommandExecutor::Result CommandExecutor::AbortFrame(const Message&) {
    // Also admitted with no frame begun, where it does nothing in the back end.
    LeaveFrame();
    return kDone;
}

/// The answer's buffer keeps the most that it has held.
bool CommandExecutor::KeepAnswer(size_t size) {
    const uint64_t before = answerData_.capacity();
    // A smaller answer does not shrink the vector, so the charge does not go down either. With a
    // capacity of 1000, an answer of 400 changes nothing, and one of 1500 takes 500 more.
    return Rekeep(ownBytes_, before, std::max<uint64_t>(before, size));
}

/// Leaves the renderer with nothing that points into this connection's frame.
void CommandExecutor::LeaveFrame() {
    // Undoes the phases from the inside out: from InSample or InFrame it aborts the frame and then
    // clears the output, from HasOutput it only clears the output, and from Locked it does
    // neither. Call it only while the lock is held, since it ends in Locked.
    if (phase_ >= Phase::InFrame) backend_.AbortFrame();
    if (phase_ >= Phase::HasOutput) backend_.SetOutput({});
    phase_ = Phase::Locked;
}

}  // namespace voxtrel
