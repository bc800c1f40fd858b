#pragma once

#include <map>
#include <memory>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

#include "standalone/host/HandleStore.h"
#include "standalone/host/HostTypes.h"
#include "standalone/host/Ledger.h"

namespace voxtrel::standalone {

/// What the host holds for an instance while its project is open.
struct Instance {
    InstanceId id;
    hostapi::Handle sequenceData = nullptr;
    hostapi::Handle scene = nullptr;
    std::set<int32_t> hiddenParams;  ///< By host index.
};

struct ParamCheckout {
    Numbers exactValue;
};

/// One load of the effect: the state that `Host`, the callbacks and the suites share.
class Session {
public:
    static constexpr hostapi::PluginId kPluginId = 7;

    Session(hostapi::EntryPoint entryPoint, HostOptions options);
    ~Session();

    /// Sends a command at `frame`, and keeps the handles that the effect returns. Calls may nest.
    Reply Call(hostapi::Command command, Instance* instance, double frame, void* extra = nullptr);
    /// The same with the parameter list, whose changes it keeps.
    Reply CallWithParams(hostapi::Command command, Instance& instance, void* extra);
    /// The frame of the innermost command.
    double CommandFrame() const { return commandFrames_.empty() ? frame : commandFrames_.back(); }

    // The opaque references, and what they stand for: null, and a fault, for an invalid one.
    static hostapi::InstanceRef RefOf(Instance& instance);
    static hostapi::LayerRef RefOf(const Layer* layer);
    static hostapi::ItemRef ItemOf(const Layer& layer);
    hostapi::CompRef Comp() { return reinterpret_cast<hostapi::CompRef>(&project.comp); }
    hostapi::ItemRef CompItem() { return reinterpret_cast<hostapi::ItemRef>(&project.comp); }
    hostapi::EventContextRef Window() { return reinterpret_cast<hostapi::EventContextRef>(&ui); }
    Instance* Find(hostapi::InstanceRef ref);
    Layer* Find(hostapi::LayerRef ref);
    Layer* Find(hostapi::ItemRef ref);

    /// Notes a fault unless `holds`.
    bool Expect(bool holds, std::string_view fault);
    bool ExpectParamIndex(int32_t index);
    void ExpectPlugin(hostapi::PluginId plugin);

    Layer& LayerOf(const Instance& instance) { return *project.FindLayer(instance.id.layer); }
    Effect& EffectOf(const Instance& instance) {
        return LayerOf(instance).effects[instance.id.index];
    }

    /// A parameter's value as a project holds it.
    Numbers ParamAt(const Instance& instance, int32_t index, double frame);
    void SetParam(const Instance& instance, int32_t index, double frame, const Numbers& numbers);
    /// The parameter as the effect is to see it, and its value unrounded.
    std::pair<hostapi::ParamDef, Numbers> FilledParam(const Instance& instance, int32_t index,
                                                      double frame);
    /// The layer that a layer parameter names; null for none.
    const Layer* ChosenLayer(const Instance& instance, int32_t index, double frame);

    // The values of the one arbitrary parameter, which only the effect can work on.
    const hostapi::ArbitraryParam* SceneParam() const;
    hostapi::Handle CopyScene(hostapi::Handle scene);
    void DisposeScene(hostapi::Handle scene);
    std::vector<uint8_t> FlattenScene(hostapi::Handle scene);
    hostapi::Handle UnflattenScene(std::vector<uint8_t> bytes);

    const HostOptions options;
    Project project;
    LayerSources sources{project};
    std::map<InstanceId, Instance> instances;

    hostapi::OutData declared;
    std::vector<hostapi::ParamDef> params{1};  ///< By host index, from the input layer on.
    std::unordered_map<int32_t, int32_t> paramIndexById;

    double frame = 0.0;  ///< Where the user is; renders bring their own.
    Resolution resolution;
    int bitDepth = 8;
    std::function<bool(int, int)> progress;
    UiRecord ui;
    std::vector<std::string> reports;  ///< What the effect told the user, since they were taken.
    Drawing* drawing = nullptr;        ///< During a draw event.

    Ledger ledger;
    HandleStore handles{ledger};
    Loans<uintptr_t, ParamCheckout> checkouts{ledger, "parameter checkout"};
    Loans<hostapi::EffectRef, Instance*> effects{ledger, "effect reference"};
    Loans<hostapi::MaskRef, Outline> masks{ledger, "mask reference"};
    Loans<hostapi::MaskOutlineRef, Outline> maskOutlines{ledger, "mask outline"};

private:
    Reply Send(hostapi::Command command, Instance* instance, double frame,
               hostapi::ParamDef* const* paramList, void* extra);
    hostapi::InData MakeInData(Instance* instance, double frame);
    hostapi::ArbitraryExtra CallArbitrary(hostapi::ArbitraryExtra extra);

    hostapi::EntryPoint entryPoint_;
    hostapi::Handle globalData_ = nullptr;
    std::vector<double> commandFrames_;
    std::unique_ptr<hostapi::HostCallbacks> callbacks_;
    std::unique_ptr<hostapi::SuiteBroker> suites_;
};

std::unique_ptr<hostapi::HostCallbacks> MakeCallbacks(Session& session);

}  // namespace voxtrel::standalone
