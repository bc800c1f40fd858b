#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "hostapi/Events.h"
#include "standalone/host/HostTypes.h"
#include "standalone/project/Project.h"

namespace voxtrel::standalone {

class Session;

/// The entry point of an effect's library. Throws `HostError`.
hostapi::EntryPoint LoadEffect(const std::string& libraryPath);

/// An event for a custom control.
struct ControlEvent {
    hostapi::EventType type = hostapi::EventType::Click;
    hostapi::Point offset;  ///< Of the mouse, from the control's top left corner.
    hostapi::EffectArea area = hostapi::EffectArea::Control;
    bool lastTime = false;
};

struct EventReply : Reply {
    hostapi::EventExtra event;  ///< As the effect left it.
    Drawing drawing;            ///< Of a draw event.
    /// A line for each thing that the effect left out of what it made, such as an export, each
    /// once.
    std::vector<std::string> leftOut;
    /// A line for each thing that it made otherwise than the project asks, such as a font drawn
    /// with another in its place, each once.
    std::vector<std::string> warnings;
};

/// Runs an effect through its entry point alone, and serves it from a project.
///
///     Host host(LoadEffect(path));
///     host.Open(LoadProject("title.json"));
///     host.SetParam(host.FirstInstance(), 117, 24);
///     const Frame frame = host.RenderFrame({.frame = 12});
///
/// It is strict: whatever the effect leaks or misuses becomes a fault, which changes nothing else.
/// What keeps the host itself from going on throws `HostError`. It is driven from one thread.
class Host {
public:
    /// Sets the effect up and learns its parameters.
    explicit Host(hostapi::EntryPoint entryPoint, HostOptions options = {});
    ~Host();

    /// Closes the project and sets the effect down. Afterwards only `TakeFaults` is of use.
    void Shutdown();

    /// The faults since the last call. Leaked handles show after `Shutdown`.
    std::vector<std::string> TakeFaults();

    /// The version, the flags and the parameter count that the effect declared.
    const hostapi::OutData& Declared() const;
    /// By host index.
    std::span<const hostapi::ParamDef> Params() const;
    int32_t IndexOf(ParamKey param) const;

    /// Checks the project's parameters and files, and sets up its instances in place of those that
    /// were open.
    void Open(Project project);
    void Close();

    /// The open project. Layers may be added and changed, but not their effects.
    Project& GetProject();
    /// The project with each instance's state, which is flattened and set up again.
    const Project& Snapshot();

    /// From the top layer down, each layer's in their order.
    std::vector<InstanceId> Instances() const;
    InstanceId FirstInstance() const;

    /// The frame and the resolution at which the user works, for all but renders.
    void SetView(double frame, Resolution resolution = {});

    /// Changes a parameter without telling the effect.
    void SetParam(InstanceId instance, ParamKey param, Track track);
    void SetParam(InstanceId instance, ParamKey param, Value value);
    /// Changes it as a user would: a supervised parameter is reported, and the UI is updated.
    Reply ChangeParam(InstanceId instance, ParamKey param, Value value);
    /// As a project holds it: colours run to 255, and points are at full resolution.
    Numbers ParamValue(InstanceId instance, ParamKey param);
    bool IsHidden(InstanceId instance, ParamKey param);

    /// All layers that show at that frame, each centred, laid over one another.
    Frame RenderFrame(const RenderOptions& options = {});
    Frame RenderLayer(hostapi::LayerId layer, const RenderOptions& options = {});

    /// Any command. Those of the user interface come with the parameter list.
    Reply Send(hostapi::Command command, void* extra = nullptr);
    Reply Send(hostapi::Command command, InstanceId instance, void* extra = nullptr);
    hostapi::Handle SequenceData(InstanceId instance);

    EventReply SendEvent(InstanceId instance, ParamKey control, const ControlEvent& event);
    /// Clicks at `x` pixels into a control, and releases the button if the effect follows the drag.
    /// The reply is to the last of these events.
    EventReply Press(InstanceId instance, ParamKey control, int32_t x = 10);
    const UiRecord& Ui() const;

private:
    /// Gives the texts of one effect's parameters their numbers; a fault names where it is.
    void ResolveParams(Project& project, size_t layer, size_t effect) const;

    std::unique_ptr<Session> session_;
    bool isSetUp_ = false;
};

}  // namespace voxtrel::standalone
