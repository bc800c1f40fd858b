/*
 * Plays the host for one effect: loads it, sends it commands through the session and composites
 * the frames it draws. A Host runs global and parameter set-up when it is made; Open then checks a
 * project and sets up an instance for each effect on its layers, and rendering, parameter changes
 * and events work on those instances. Shutdown undoes this in reverse, instances before the effect
 * itself, and then settles the ledger. Failures that stop the work are thrown as HostError, while
 * breaches of the host's rules are gathered for TakeFaults.
 */
#include "standalone/host/Host.h"

#include <fmt/format.h>

#include <algorithm>
#include <new>
#include <ranges>
#include <type_traits>
#include <utility>

#include "foundation/ScopeExit.h"
#include "foundation/log/Losses.h"
#include "hostapi/PluginDescriptor.h"
#include "platform/system/DynamicLibrary.h"
#include "platform/system/MemoryLimits.h"
#include "platform/system/Process.h"
#include "standalone/host/ParamValues.h"
#include "standalone/host/Session.h"
#include "standalone/host/SmartRender.h"

namespace voxtrel::standalone {
namespace {

using namespace hostapi;

/// Controls do not start at the window's corner, so an effect must heed their frames.
constexpr Point kControlMargin{12, 7};

// Returns the same reply, so that a caller can read from it in one expression. A temporary reply
// lives only to the end of that expression, which is why callers copy `out` at once.
const Reply& Require(const Reply& reply, std::string_view step) {
    if (reply.error == Error::None) return reply;
    // The effect may say why.
    if (!reply.Message().empty()) throw HostError(reply.Message());
    throw HostError(
        fmt::format("the effect failed in {} (error {})", step, static_cast<int>(reply.error)));
}

Instance& InstanceOf(Session& session, InstanceId id) {
    const auto found = session.instances.find(id);
    if (found == session.instances.end())
        throw HostError("there is no such instance of the effect");
    return found->second;
}

/// Gives an instance its sequence data from the flat form, which the effect disposes of.
void Resetup(Session& session, Instance& instance) {
    Require(session.Call(Command::SequenceResetup, &instance, session.frame), "sequence re-setup");
}

// Prepares the scene first, so that the instance already has it when the effect receives its first
// sequence command.
void SetUpInstance(Session& session, InstanceId id) {
    Instance& instance = session.instances[id] = {.id = id};
    const Effect& effect = session.EffectOf(instance);
    if (const ArbitraryParam* scene = session.SceneParam()) {
        // Each instance owns its scene, even if it starts as a copy of the parameter's default;
        // Close disposes of it.
        instance.scene = effect.scene.empty() ? session.CopyScene(scene->defaultValue)
                                              : session.UnflattenScene(effect.scene);
    }
    if (effect.state.empty()) {
        Require(session.Call(Command::SequenceSetup, &instance, session.frame), "sequence set-up");
    } else {
        // A saved state is put into a handle as flat bytes, which the effect then turns into its
        // running form.
        instance.sequenceData = session.handles.New(effect.state);
        Resetup(session, instance);
    }
}

Frame RenderAllLayers(Session& session, const RenderOptions& options) {
    const Size size =
        options.pictureSize.value_or(options.resolution.Of(session.project.comp.size));
    Frame result{FloatImage(size.width, size.height)};
    // The list is walked backwards, so the first layer is composited last and ends up on top.
    for (const Layer& layer : std::views::reverse(session.project.layers)) {
        if (!layer.HasPixels() || !layer.IsActiveAt(options.frame)) continue;
        Frame frame = RenderLayerWithEffects(session, layer, options);
        // The first layer that fails ends the frame; its own frame carries the error to the
        // caller.
        if (frame.error != Error::None) return frame;

        if (result.message.empty()) result.message = frame.message;
        // Centres the layer's picture. In a frame 1920 wide, one of 1900 starts at 10 and one of
        // 1940 at -10.
        CompositeOver(
            result.image, frame.image,
            {(size.width - frame.image.width) / 2, (size.height - frame.image.height) / 2});
    }
    return result;
}

/// A line about a file that the project names begins with where it names it.
std::string PlaceLine(Session& session, std::string_view line) {
    std::vector<std::string> places;
    for (const auto& [id, instance] : session.instances) {
        for (std::string& place : session.EffectOf(instance).filePlaces.PlacesIn(line)) {
            // Several effects may name the same file in the same place, which is then listed once.
            if (std::ranges::find(places, place) == places.end()) places.push_back(place);
        }
    }
    return WithPlaces(line, places);
}

/// What the scenes that the project describes are without, what the layers that the effect was
/// shown lacked, and then what the effect told the user; its warnings go to `warnings`.
std::vector<std::string> TakeLeftOut(Session& session, LossList* warnings = nullptr) {
    // Empties the session's reports, but not the scenes' own lines, which therefore come back with
    // each frame. With no list for them, warnings are dropped.
    LossList lines;
    for (const auto& [id, instance] : session.instances) {
        for (const std::string& line : session.EffectOf(instance).sceneLeftOut) {
            lines.Add(PlaceLine(session, line));
        }
    }
    lines.Add(session.sources.TakeLeftOut());
    for (const std::string& line : std::exchange(session.reports, {})) {
        if (!IsWarning(line)) {
            lines.Add(PlaceLine(session, line));
        } else if (warnings) {
            warnings->Add(PlaceLine(session, std::string_view(line).substr(kWarningMark.size())));
        }
    }
    return lines.Lines();
}

/// The frame, with what the effect and the host told of it while it was drawn.
template <typename Render>
Frame WithReports(Session& session, Render render) {
    // Discards what was told before, so that the frame carries only lines from its own drawing.
    TakeLeftOut(session);
    LossScope hostLines;
    Frame frame = render();
    LossList standIns;
    frame.leftOut = TakeLeftOut(session, &standIns);
    // The host's lines follow the effect's warnings in the same list.
    standIns.Add(hostLines.Take());
    frame.standIns = standIns.Lines();
    return frame;
}

/// The composite and one layer's picture are floats; the layer's output and its effect's buffers
/// come on top, so a frame past this share of what is left cannot be finished.
void WeighFrame(Size size) {
    constexpr double kFloatPictures = 2;
    // Worked out in double, so that a huge size cannot overflow. 1920 x 1080 takes 1920 * 1080 *
    // 16 * 2 = 66,355,200 bytes.
    const double bytes =
        double(size.width) * double(size.height) * sizeof(float) * 4 * kFloatPictures;
    const uint64_t left = platform::GetAvailableMemoryBytes();
    if (bytes <= double(left)) return;
    throw HostError(fmt::format(
        "a frame of {} x {} takes {}, more than the {} that is left; lower its --size", size.width,
        size.height, platform::FormatMemorySize(bytes), platform::FormatMemorySize(double(left))));
}

}  // namespace

EntryPoint LoadEffect(const std::string& libraryPath) {
    const platform::DynamicLibrary library(libraryPath);
    if (!library.IsLoaded()) throw HostError("cannot load the effect: " + library.Error());

    const std::string name(kVoxtrelDescriptor.entryPoint);
    const EntryPoint entryPoint = library.Find<std::remove_pointer_t<EntryPoint>>(name.c_str());
    if (!entryPoint) throw HostError(fmt::format("{} has no {}", libraryPath, name));
    return entryPoint;
}

Host::Host(EntryPoint entryPoint, HostOptions options)
    : session_(std::make_unique<Session>(entryPoint, std::move(options))) {
    Session& session = *session_;
    const Reply setup = session.Call(Command::GlobalSetup, nullptr, 0);
    // Set before the reply is examined, so that an effect whose set-up failed is still sent its
    // global set-down.
    isSetUp_ = true;
    try {
        session.declared = Require(setup, "global set-up").out;
        session.declared =
            Require(session.Call(Command::ParamsSetup, nullptr, 0), "parameter set-up").out;
    } catch (const HostError&) {
        // The destructor does not run for an object whose constructor throws, so the set-down has
        // to happen here.
        Shutdown();
        throw;
    }
    session.Expect(session.declared.version == kVoxtrelDescriptor.effectVersion &&
                       session.declared.flags == kVoxtrelDescriptor.outFlags &&
                       session.declared.flags2 == kVoxtrelDescriptor.outFlags2,
                   "declared a version or flags that differ from its descriptor");
    // Parameter set-up adds the parameters through the callbacks, so by now both counts are final.
    session.Expect(session.declared.paramCount == std::ssize(session.params),
                   "miscounted its parameters");
}

Host::~Host() {
    Shutdown();
}

void Host::Shutdown() {
    // Clearing the flag first makes a second call do nothing.
    if (!std::exchange(isSetUp_, false)) return;
    try {
        Close();
        if (const auto* scene = session_->SceneParam()) session_->DisposeScene(scene->defaultValue);
    } catch (const HostError& error) {
        // This also runs from the destructor, which must not throw, so the error becomes a fault
        // and the global set-down is still sent.
        session_->ledger.Fault(error.what());
    }
    const Reply setdown = session_->Call(Command::GlobalSetdown, nullptr, 0);
    session_->Expect(setdown.error == Error::None, "failed in global set-down");
    // Comes last, when the effect has had every chance to give back what it holds.
    session_->ledger.Settle(Term::Session, "the session");
}

std::vector<std::string> Host::TakeFaults() {
    return session_->ledger.TakeFaults();
}

const OutData& Host::Declared() const {
    return session_->declared;
}

std::span<const ParamDef> Host::Params() const {
    return session_->params;
}

// Turns an id into the parameter's place in the order of adding, by which Params and the callbacks
// address it. An unknown id throws.
int32_t Host::IndexOf(ParamKey param) const {
    const auto found = session_->paramIndexById.find(param.id);
    if (found != session_->paramIndexById.end()) return found->second;
    throw HostError(fmt::format("there is no parameter {}; `voxtrel params` lists them", param.id));
}

void Host::Open(Project project) {
    // Everything that can be wrong with the project shows here, not inside a command. A picture
    // that is missing is not wrong: the frames are drawn without it, and say so.
    LayerSources sources(project);
    for (size_t i = 0; i < project.layers.size(); ++i) {
        Layer& layer = project.layers[i];
        if (layer.kind == LayerKind::Text) sources.CheckText(layer);
        for (size_t j = 0; j < layer.effects.size(); ++j) {
            ResolveParams(project, i, j);
        }
    }

    // The earlier project is given up only now, so an error thrown by the checks above leaves it
    // open. Its instances are set down while their project is still in place.
    Close();
    session_->project = std::move(project);
    // Instances reads the session's project, so the new one must have been moved in already.
    for (const InstanceId id : Instances()) SetUpInstance(*session_, id);
}

void Host::ResolveParams(Project& project, size_t layer, size_t effect) const {
    Effect& resolved = project.layers[layer].effects[effect];
    for (auto& [id, track] : resolved.params) {
        // Where it is in the file, as the reader says of its own faults; the key as it is written
        // but for the blanks after its id.
        const auto label = resolved.labels.find(id);
        // In the first layer's second effect, id 7 without a label gives
        // "layers[0].effects[1].params.7"; a label follows after a blank.
        const std::string place = fmt::format("layers[{}].effects[{}].params.{}{}{}", layer, effect,
                                              id, label == resolved.labels.end() ? "" : " ",
                                              label == resolved.labels.end() ? "" : label->second);
        int32_t index = 0;
        try {
            index = IndexOf(id);
        } catch (const HostError& error) {
            // IndexOf knows only the id, so its message is thrown again with the place in the file
            // before it.
            throw HostError(fmt::format("{}: {}", place, error.what()));
        }
        ResolveTrack(project, Params()[index], track, place);
    }
}

void Host::Close() {
    Session& session = *session_;
    // Forgets the instances even if disposing of a scene throws, so that a later Close does not
    // set them down twice.
    const ScopeExit forget([&] { session.instances.clear(); });
    for (auto& [id, instance] : session.instances) {
        const Reply reply = session.Call(Command::SequenceSetdown, &instance, session.frame);
        // A failed set-down is noted as a fault, and the remaining instances still get theirs.
        session.Expect(reply.error == Error::None, "failed in sequence set-down");
        session.DisposeScene(instance.scene);
    }
}

Project& Host::GetProject() {
    return session_->project;
}

// Brings each effect's saved state up to date. An instance is flattened, its bytes are copied into
// the project, and the effect is then made to restore its running form, without which the instance
// would stay flat.
const Project& Host::Snapshot() {
    Session& session = *session_;
    for (auto& [id, instance] : session.instances) {
        Require(session.Call(Command::SequenceFlatten, &instance, session.frame), "flattening");
        const std::span<const uint8_t> flat = session.handles.Bytes(instance.sequenceData);
        // The copy must come before the re-setup, in which the effect disposes of the flat handle
        // that these bytes belong to.
        session.EffectOf(instance).state.assign(flat.begin(), flat.end());
        Resetup(session, instance);
    }
    return session.project;
}

std::vector<InstanceId> Host::Instances() const {
    std::vector<InstanceId> ids;
    for (const Layer& layer : session_->project.layers) {
        // An instance is known by its layer's id and its effect's position there, so the ids
        // follow the order of the project.
        for (int i = 0; i < std::ssize(layer.effects); ++i) ids.push_back({layer.id, i});
    }
    return ids;
}

InstanceId Host::FirstInstance() const {
    const std::vector<InstanceId> ids = Instances();
    if (ids.empty()) throw HostError("no layer of the project has the effect");
    return ids.front();
}

void Host::SetView(double frame, Resolution resolution) {
    session_->frame = frame;
    session_->resolution = resolution;
}

void Host::SetParam(InstanceId instance, ParamKey param, Track track) {
    // Resolved before it is stored, so that a value that is refused leaves the old one in place.
    ResolveTrack(session_->project, Params()[IndexOf(param)], track);
    session_->EffectOf(InstanceOf(*session_, instance)).params[param.id] = std::move(track);
}

void Host::SetParam(InstanceId instance, ParamKey param, Value value) {
    SetParam(instance, param, Track(std::move(value)));
}

// Does what a change by the user's hand sets off: stores the value, tells the effect if it
// supervises the parameter, then has it update its controls. If the effect reports an error, the
// new value stays stored and the update is not sent.
Reply Host::ChangeParam(InstanceId instance, ParamKey param, Value value) {
    SetParam(instance, param, std::move(value));
    UserChangedParamExtra changed{IndexOf(param)};
    if (Params()[changed.paramIndex].flags & kParamSupervise) {
        const Reply reply = Send(Command::UserChangedParam, instance, &changed);
        if (reply.error != Error::None) return reply;
    }
    return Send(Command::UpdateParamsUI, instance);
}

Numbers Host::ParamValue(InstanceId instance, ParamKey param) {
    return session_->ParamAt(InstanceOf(*session_, instance), IndexOf(param), session_->frame);
}

bool Host::IsHidden(InstanceId instance, ParamKey param) {
    return InstanceOf(*session_, instance).hiddenParams.contains(IndexOf(param));
}

Frame Host::RenderFrame(const RenderOptions& options) {
    const Size size = options.resolution.Of(session_->project.comp.size);
    WeighFrame(size);
    // The weighing above is an estimate made before drawing, so an allocation can still fail and
    // is reported in the same terms.
    try {
        return WithReports(*session_, [&] { return RenderAllLayers(*session_, options); });
    } catch (const std::bad_alloc&) {
        throw HostError(
            fmt::format("there was not enough memory for a frame of {} x {}; lower its --size",
                        size.width, size.height));
    }
}

// Draws one layer with its effects, without compositing it and without asking here whether it is
// active at the frame.
Frame Host::RenderLayer(LayerId id, const RenderOptions& options) {
    const Layer* layer = session_->project.FindLayer(id);
    if (!layer || !layer->HasPixels()) throw HostError("there is no such layer with pixels");
    return WithReports(*session_,
                       [&] { return RenderLayerWithEffects(*session_, *layer, options); });
}

Reply Host::Send(Command command, void* extra) {
    return session_->Call(command, nullptr, session_->frame, extra);
}

Reply Host::Send(Command command, InstanceId id, void* extra) {
    Instance& instance = InstanceOf(*session_, id);
    // These three commands are sent along with the instance's parameters; the others go without
    // them.
    const bool userInterface = command == Command::UserChangedParam ||
                               command == Command::UpdateParamsUI || command == Command::Event;
    return userInterface ? session_->CallWithParams(command, instance, extra)
                         : session_->Call(command, &instance, session_->frame, extra);
}

Handle Host::SequenceData(InstanceId instance) {
    return InstanceOf(*session_, instance).sequenceData;
}

EventReply Host::SendEvent(InstanceId instance, ParamKey control, const ControlEvent& event) {
    const auto [left, top] = kControlMargin;
    const int32_t index = IndexOf(control);
    const Size size = Params()[index].uiSize;

    EventReply reply;
    // The effect is given window coordinates. For a control of 200 x 20 the frame runs from 12, 7
    // to 212, 27, and an offset of 5, 3 puts the mouse at 17, 10.
    reply.event = {.context = session_->Window(),
                   .type = event.type,
                   .paramIndex = index,
                   .area = event.area,
                   .frame = {left, top, left + size.width, top + size.height},
                   .mouse = {left + event.offset.x, top + event.offset.y},
                   .lastTime = event.lastTime};

    // The session points into the local reply while the effect draws. The pointer must be cleared
    // on every way out, an exception included, or it would outlive what it points to.
    const ScopeExit endDrawing([&] { session_->drawing = nullptr; });
    if (event.type == EventType::Draw) {
        // The picture has the margin on all sides: 224 x 34 for a control of 200 x 20.
        reply.drawing = {.frame = reply.event.frame,
                         .picture = Bitmap(size.width + 2 * left, size.height + 2 * top)};
        session_->drawing = &reply.drawing;
    }
    // Assigns only the base part, which keeps the event as the effect changed it and the drawing.
    static_cast<Reply&>(reply) = Send(Command::Event, instance, &reply.event);
    return reply;
}

EventReply Host::Press(InstanceId instance, ParamKey control, int32_t x) {
    // A press lands halfway down the control, so callers choose only the horizontal position.
    const Point offset{x, Params()[IndexOf(control)].uiSize.height / 2};
    TakeLeftOut(*session_);
    EventReply reply = SendEvent(instance, control, {EventType::Click, offset});
    // A drag follows only if the effect asked for one in the click. It stays at the same point and
    // is marked as the last, so it also ends the gesture, and its reply replaces the click's.
    if (reply.error == Error::None && reply.event.sendDrag) {
        reply = SendEvent(instance, control,
                          {.type = EventType::Drag, .offset = offset, .lastTime = true});
    }
    LossList warnings;
    // Collected after both events, so lines from the click are kept although its reply may have
    // been replaced.
    reply.leftOut = TakeLeftOut(*session_, &warnings);
    reply.warnings = warnings.Lines();
    return reply;
}

const UiRecord& Host::Ui() const {
    return session_->ui;
}

}  // namespace voxtrel::standalone
