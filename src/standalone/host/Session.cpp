/*
 * Runs an effect through its single entry point and keeps what must last between commands: global
 * and sequence data, parameter values and scene handles. Every command goes through `Send`, which
 * builds the input, records the command's frame while it runs, and then stores the returned
 * handles. Scene operations are commands too, so they can run inside another command. Misuse by
 * the effect is noted in the ledger, and the lookups return null for a bad reference.
 */
#include "standalone/host/Session.h"

#include <fmt/format.h>

#include "foundation/ScopeExit.h"
#include "foundation/math/Convert.h"
#include "standalone/host/ParamValues.h"
#include "standalone/host/suites/Suites.h"

namespace voxtrel::standalone {

using namespace hostapi;

namespace {

/// Layers move in memory as others come and go, so a reference to one holds its id.
template <typename Ref>
Ref ToRef(LayerId id) {
    return reinterpret_cast<Ref>(static_cast<intptr_t>(id));
}

// A null reference becomes id 0.
LayerId ToId(const void* ref) {
    return static_cast<LayerId>(reinterpret_cast<intptr_t>(ref));
}

// Only after these commands does `Send` store the sequence handle that comes back; after others
// the instance keeps the one it has.
bool ReplacesSequenceData(Command command) {
    return command == Command::SequenceSetup || command == Command::SequenceResetup ||
           command == Command::SequenceFlatten || command == Command::SequenceSetdown;
}

}  // namespace

// Members are built in order of declaration, so the callbacks and suites receive a session whose
// ledger and loans already exist. They are also destroyed before those.
Session::Session(EntryPoint entryPoint, HostOptions options)
    : options(std::move(options)),
      entryPoint_(entryPoint),
      callbacks_(MakeCallbacks(*this)),
      suites_(MakeSuiteBroker(*this)) {}

Session::~Session() = default;

Reply Session::Call(Command command, Instance* instance, double atFrame, void* extra) {
    return Send(command, instance, atFrame, nullptr, extra);
}

// The effect gets copies of the parameters, so nothing it writes reaches the project until
// `SetParam` stores it. Changes are stored whatever error the reply carries.
Reply Session::CallWithParams(Command command, Instance& instance, void* extra) {
    std::vector<ParamDef> values;
    std::vector<ParamDef*> list;
    // `list` points into `values`, so a reallocation while filling it would leave dangling
    // pointers.
    values.reserve(params.size());
    for (int32_t index = 0; index < std::ssize(params); ++index) {
        list.push_back(&values.emplace_back(FilledParam(instance, index, frame).first));
    }

    const Reply reply = Send(command, &instance, frame, list.data(), extra);

    for (int32_t index = 0; index < std::ssize(values); ++index) {
        if (!values[index].changed) continue;
        // A change made while updating the UI is noted as a fault and dropped.
        if (Expect(command != Command::UpdateParamsUI, "changed a value while updating the UI")) {
            SetParam(instance, index, frame, StoredNumbers(values[index]));
        }
    }
    return reply;
}

Reply Session::Send(Command command, Instance* instance, double atFrame, ParamDef* const* paramList,
                    void* extra) {
    InData in = MakeInData(instance, atFrame);
    Reply reply{.out = declared};
    // The reply starts from what the effect declared, without any old message. The current handles
    // are filled in, so an effect that leaves them alone keeps them.
    reply.out.returnMessage[0] = '\0';
    reply.out.globalData = in.globalData;
    reply.out.sequenceData = in.sequenceData;
    {
        // The innermost frame is on top, where `CommandFrame` reads it. The scope exit removes it
        // even if the entry point throws.
        commandFrames_.push_back(atFrame);
        const ScopeExit leave([&] { commandFrames_.pop_back(); });
        reply.error = entryPoint_(command, &in, &reply.out, paramList, nullptr, extra);
    }

    globalData_ = reply.out.globalData;
    if (instance && ReplacesSequenceData(command)) instance->sequenceData = reply.out.sequenceData;
    // Only the end of the outermost command settles loans; a nested one would otherwise settle
    // what the outer command still uses.
    if (commandFrames_.empty()) {
        ledger.Settle(Term::Command, fmt::format("command {}", static_cast<int>(command)));
    }
    return reply;
}

InData Session::MakeInData(Instance* instance, double atFrame) {
    // The time is a value with its scale, and all times below are meant in that scale.
    const Time now = project.comp.TimeOf(atFrame);
    InData in{
        .host = callbacks_.get(),
        .suites = suites_.get(),
        .globalData = globalData_,
        .currentTime = now.value,
        .timeStep = Composition::kTicksPerFrame,
        .localTimeStep = Composition::kTicksPerFrame,
        .totalTime = project.comp.TimeOf(project.comp.frames).value,
        .timeScale = now.scale,
        .downsampleX = resolution.x,
        .downsampleY = resolution.y,
    };
    if (instance) {
        const Layer& layer = LayerOf(*instance);
        // This is the size before downsampling; the resolution travels separately in the
        // downsample factors. Without an instance, the fields set here keep their defaults.
        const Size size = sources.SizeOf(layer);
        in.instance = RefOf(*instance);
        in.sequenceData = instance->sequenceData;
        in.width = size.width;
        in.height = size.height;
        in.pixelAspect = sources.PixelAspectOf(layer);
    }
    return in;
}

// The address serves as the reference. Nodes of a `std::map` do not move, so it holds until the
// instance is erased.
InstanceRef Session::RefOf(Instance& instance) {
    return reinterpret_cast<InstanceRef>(&instance);
}

LayerRef Session::RefOf(const Layer* layer) {
    return layer ? ToRef<LayerRef>(layer->id) : nullptr;
}

ItemRef Session::ItemOf(const Layer& layer) {
    return layer.HasPixels() ? ToRef<ItemRef>(layer.id) : nullptr;
}

Instance* Session::Find(InstanceRef ref) {
    // The reference is only compared, not followed, so a stale or made-up one does no harm here.
    for (auto& [id, instance] : instances) {
        if (RefOf(instance) == ref) return &instance;
    }
    ledger.Fault("used an invalid instance");
    return nullptr;
}

Layer* Session::Find(LayerRef ref) {
    Layer* layer = project.FindLayer(ToId(ref));
    Expect(layer, "used an invalid layer");
    return layer;
}

Layer* Session::Find(ItemRef ref) {
    Layer* layer = project.FindLayer(ToId(ref));
    Expect(layer, "used an invalid item");
    return layer;
}

// The result is `holds` itself, so callers can chain checks and stop at the first failure.
bool Session::Expect(bool holds, std::string_view fault) {
    if (!holds) ledger.Fault(std::string(fault));
    return holds;
}

bool Session::ExpectParamIndex(int32_t index) {
    return Expect(index >= 0 && index < std::ssize(params), "used an invalid parameter index");
}

void Session::ExpectPlugin(PluginId plugin) {
    Expect(plugin == kPluginId, "used a plug-in id that it was not given");
}

Numbers Session::ParamAt(const Instance& instance, int32_t index, double atFrame) {
    // The input layer has no track: its value is the id of the layer that carries the effect.
    if (index == kInputLayerIndex) return {static_cast<double>(instance.id.layer)};
    const ParamDef& param = params[index];
    const auto& tracks = EffectOf(instance).params;
    if (const auto track = tracks.find(param.id); track != tracks.end()) {
        return track->second.At(atFrame);
    }
    // Only a point's default needs the layer's size; other kinds get an empty one.
    return DefaultNumbers(param,
                          param.As<PointParam>() ? sources.SizeOf(LayerOf(instance)) : Size());
}

void Session::SetParam(const Instance& instance, int32_t index, double atFrame,
                       const Numbers& numbers) {
    const ParamDef& param = params[index];
    if (!Expect(index != kInputLayerIndex && NumberCount(param) > 0,
                "set a parameter that takes no value")) {
        return;
    }
    Effect& effect = EffectOf(instance);
    const auto found = effect.params.find(param.id);
    // The change is made on a copy of the track, so a value that fails to resolve below leaves the
    // project as it was.
    Track track = found == effect.params.end() ? Track() : found->second;
    track.Set(atFrame, ReadableValue(project, param, numbers));
    try {
        ResolveTrack(project, param, track);
    } catch (const HostError& error) {
        return ledger.Fault(fmt::format("set a value, but {}", error.what()));
    }

    // A project lists only what differs from the defaults.
    if (!track.animated &&
        track.At(atFrame) == DefaultNumbers(param, sources.SizeOf(LayerOf(instance)))) {
        // An animated track stays even when its value at this frame equals the default, since
        // other frames may differ.
        effect.params.erase(param.id);
        return;
    }
    effect.params[param.id] = std::move(track);
    // A label that is already there is kept.
    effect.labels.try_emplace(param.id, param.name);
}

std::pair<ParamDef, Numbers> Session::FilledParam(const Instance& instance, int32_t index,
                                                  double atFrame) {
    ParamDef param = params[index];
    Numbers numbers = ParamAt(instance, index, atFrame);
    if (param.As<PointParam>()) {
        // The project holds points at full size: x = 100 at half resolution reaches the effect as
        // 50.
        numbers = {numbers[0] * resolution.x.Value(), numbers[1] * resolution.y.Value()};
    }
    StoreNumbers(numbers, param);
    // This is the instance's own handle, not a copy made with `CopyScene`.
    if (auto* scene = param.As<ArbitraryParam>()) scene->value = instance.scene;
    if (const Layer* layer = ChosenLayer(instance, index, atFrame)) {
        param.data = LayerParam{true, resolution.Of(sources.SizeOf(*layer))};
    }
    return {param, numbers};
}

const Layer* Session::ChosenLayer(const Instance& instance, int32_t index, double atFrame) {
    if (!params[index].As<LayerParam>()) return nullptr;
    // A layer parameter's number is a layer id. For the input index that is the instance's own
    // layer.
    return project.FindLayer(TruncateToInt(ParamAt(instance, index, atFrame)[0]));
}

const ArbitraryParam* Session::SceneParam() const {
    for (const ParamDef& param : params) {
        if (const auto* scene = param.As<ArbitraryParam>()) return scene;
    }
    return nullptr;
}

// The effect writes its answer into this copy, which is then returned. Without an arbitrary
// parameter no command is sent and `extra` comes back unchanged.
ArbitraryExtra Session::CallArbitrary(ArbitraryExtra extra) {
    const ArbitraryParam* param = SceneParam();
    if (!param) return extra;
    extra.id = param->id;
    extra.reference = param->reference;
    // Using the innermost command's frame keeps a nested scene operation at the time of the
    // command that caused it.
    const Reply reply = Call(Command::Arbitrary, nullptr, CommandFrame(), &extra);
    if (reply.error != Error::None) throw HostError("the effect failed to handle its scene");
    return extra;
}

// The new handle is not stored here, so the caller must keep it and pass it to `DisposeScene` in
// the end.
Handle Session::CopyScene(Handle scene) {
    return CallArbitrary({.function = ArbitraryFunction::Copy, .source = scene}).result;
}

void Session::DisposeScene(Handle scene) {
    if (scene) CallArbitrary({.function = ArbitraryFunction::Dispose, .source = scene});
}

// Takes two commands: the first asks for the size, the second gets a buffer of exactly that size
// to fill.
std::vector<uint8_t> Session::FlattenScene(Handle scene) {
    std::vector<uint8_t> bytes(
        CallArbitrary({.function = ArbitraryFunction::FlatSize, .source = scene}).flatSize);
    CallArbitrary({.function = ArbitraryFunction::Flatten,
                   .source = scene,
                   .flatSize = bytes.size(),
                   .flatData = bytes});
    return bytes;
}

Handle Session::UnflattenScene(std::vector<uint8_t> bytes) {
    return CallArbitrary({.function = ArbitraryFunction::Unflatten,
                          .flatSize = bytes.size(),
                          .flatData = bytes})
        .result;
}

}  // namespace voxtrel::standalone
