#pragma once

#include <memory>
#include <mutex>

#include "host/command/CommandContext.h"
#include "host/server/Unserved.h"

namespace voxtrel {
namespace platform {
class Listener;
}

class RemoteBackend;
class RenderBackend;
class Server;
class Voxtrel;

/// The process's plug-in object, which lives from global set-up to global set-down. It routes each
/// of the host's commands to a handler, and owns what the process renders with.
///
/// Commands arrive on several of the host's threads, and the dispatcher takes no lock. A handler
/// reports failure only through its context's result.
class AEPlugin {
public:
    AEPlugin();
    virtual ~AEPlugin();
    AEPlugin(const AEPlugin&) = delete;
    AEPlugin& operator=(const AEPlugin&) = delete;

    hostapi::Error DispatchCommand(hostapi::Command command, hostapi::InData& in,
                                   hostapi::OutData& out, hostapi::ParamDef* const* params,
                                   void* extra);

protected:
    virtual std::unique_ptr<Voxtrel> CreateEffect() = 0;

    virtual void GlobalSetup(CommandContext& context);
    virtual void GlobalSetdown(CommandContext& context);
    virtual void About(CommandContext& context);

    virtual void ParamsSetup(CommandContext&) {}
    virtual void UpdateParamsUI(CommandContext&) {}
    virtual void UserChangedParam(CommandContext&) {}
    virtual void ArbitraryCallback(CommandContext&) {}
    virtual void Event(CommandContext&) {}

    // Each consumes the handle that it is given.
    virtual hostapi::Handle SequenceSetup(CommandContext&) { return nullptr; }
    virtual hostapi::Handle SequenceResetup(CommandContext&, hostapi::Handle) { return nullptr; }
    virtual hostapi::Handle SequenceFlatten(CommandContext&, hostapi::Handle) { return nullptr; }
    virtual void SequenceSetdown(CommandContext&, hostapi::Handle) {}

    virtual void CompletelyGeneral(CommandContext&) {}
    virtual void QueryDynamicFlags(CommandContext&) {}

    /// Orders the input layer.
    virtual void SmartPreRender(CommandContext& context);
    /// Checks the output out, clears it, and hands it to the back end, which is locked.
    virtual void Render(CommandContext& context);

    /// Null in a process that has no renderer of its own. Any thread may ask.
    Voxtrel* GetEffect() const;
    /// Null when global set-up failed. Any thread may ask; one that holds the render lock has the
    /// back end that renders, which changes only under that lock.
    RenderBackend* GetBackend() const;

private:
    void RouteCommand(hostapi::Command command, CommandContext& context);
    void StartEffect(CommandContext& context, bool isRenderEngine, platform::Listener listener);
    void SmartRenderLocked(CommandContext& context);
    /// For a render engine that the server no longer serves, with the line that says why. Under
    /// the render lock.
    void RenderAlone(CommandContext& context, const std::string& why);

    hostapi::PluginId pluginId_ = 0;
    std::unique_ptr<Server> server_;  ///< Null unless this process won the election.

    // A render engine that the server stops serving takes an effect object and a back end of its
    // own, on the thread that renders, while other threads may be inside commands. These change
    // under the render lock and `inUse_` together, and are read under either.
    mutable std::mutex inUse_;
    std::unique_ptr<Voxtrel> effect_;
    std::unique_ptr<RenderBackend> backend_;
    RemoteBackend* remote_ = nullptr;  ///< The back end, while the server serves us.
    /// Kept for a command that may still hold it.
    std::unique_ptr<RenderBackend> formerBackend_;
};

}  // namespace voxtrel
