#pragma once

#include <memory>

#include "host/command/CommandContext.h"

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

    /// Null in a process that has no renderer of its own.
    Voxtrel* GetEffect() const { return effect_.get(); }
    /// Null when global set-up failed.
    RenderBackend* GetBackend() const { return backend_.get(); }

private:
    void RouteCommand(hostapi::Command command, CommandContext& context);
    void StartEffect(CommandContext& context, bool isRenderEngine, platform::Listener listener);
    void SmartRenderLocked(CommandContext& context);
    /// For a render engine that the server no longer serves.
    void RenderAlone(CommandContext& context);

    hostapi::PluginId pluginId_ = 0;
    std::unique_ptr<Voxtrel> effect_;
    std::unique_ptr<RenderBackend> backend_;
    RemoteBackend* remote_ = nullptr;  ///< The back end, while the server serves us.
    std::unique_ptr<RenderBackend> formerBackend_;
    std::unique_ptr<Server> server_;  ///< Null unless this process won the election.
};

}  // namespace voxtrel
