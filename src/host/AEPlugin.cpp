#include "host/AEPlugin.h"

#include <fmt/core.h>

#include <mutex>
#include <new>
#include <stdexcept>

#include "editor/context/WebPages.h"
#include "editor/properties/edits/ControlClipboard.h"
#include "foundation/Product.h"
#include "foundation/log/Log.h"
#include "host/effect/Voxtrel.h"
#include "host/road/HostLayers.h"
#include "host/road/LocalBackend.h"
#include "host/road/RenderLock.h"
#include "host/server/RemoteBackend.h"
#include "host/server/RenderServerElection.h"
#include "host/server/Server.h"
#include "hostapi/PluginDescriptor.h"
#include "platform/system/Process.h"

namespace voxtrel {
namespace {

using namespace hostapi;

/// Nobody waits for a render engine to exit, and the others of its job may have frames left, each
/// of which may take long.
constexpr ServerTimeouts kRenderEngineTimeouts{.idleClients = std::chrono::seconds(10),
                                               .lastFrames = std::chrono::hours(1)};

std::string FolderOf(const std::string& path) {
    size_t cut = path.rfind('\\');
    if (cut == std::string::npos) cut = path.rfind('/');
    return path.substr(0, cut);
}

void SetSequenceData(CommandContext& context, Handle handle) {
    context.out.sequenceData = context.in.sequenceData = handle;
}

/// The host shows it, and a host without a window fails the set-up with it.
void ReportShortfall(CommandContext& context, const Shortfall& shortfall) {
    context.out.SetReturnMessage(DescribeRendererShortfall(shortfall));
    context.result = Error::OutOfMemory;
}

/// An allocation that fails past every weigh: others took what was counted on, or a weigh missed
/// something. The host shows the line, and a host without a window fails the command with it.
void ReportLackOfMemory(Command command, CommandContext& context) {
    context.out.SetReturnMessage(
        command == Command::SmartRender
            ? "There was not enough memory to finish the frame; lower the layer's size, the "
              "particle counts or the models' segments."
            : "There was not enough memory to finish; lower the particle counts or the models' "
              "segments.");
    context.result = Error::OutOfMemory;
}

}  // namespace

AEPlugin::AEPlugin() = default;
AEPlugin::~AEPlugin() = default;

Error AEPlugin::DispatchCommand(Command command, InData& in, OutData& out, ParamDef* const* params,
                                void* extra) {
    CommandContext context(in, out, params, extra, pluginId_);
    try {
        RouteCommand(command, context);
    } catch (const std::bad_alloc&) {
        ReportLackOfMemory(command, context);
    } catch (const std::length_error&) {
        ReportLackOfMemory(command, context);
    }
    return context.result;
}

void AEPlugin::RouteCommand(Command command, CommandContext& context) {
    const Handle state = context.in.sequenceData;
    switch (command) {
        case Command::About: return About(context);
        case Command::GlobalSetup: return GlobalSetup(context);
        case Command::GlobalSetdown: return GlobalSetdown(context);
        case Command::ParamsSetup:
            context.out.paramCount = 0;
            ParamsSetup(context);
            ++context.out.paramCount;  // The host counts the input layer.
            return;
        case Command::SequenceSetup: return SetSequenceData(context, SequenceSetup(context));
        case Command::SequenceResetup:
            return SetSequenceData(context, SequenceResetup(context, state));
        case Command::SequenceFlatten:
            return SetSequenceData(context, SequenceFlatten(context, state));
        case Command::SequenceSetdown:
            SequenceSetdown(context, state);
            return SetSequenceData(context, nullptr);
        case Command::UserChangedParam: return UserChangedParam(context);
        case Command::UpdateParamsUI: return UpdateParamsUI(context);
        case Command::Event: return Event(context);
        case Command::CompletelyGeneral: return CompletelyGeneral(context);
        case Command::QueryDynamicFlags: return QueryDynamicFlags(context);
        case Command::Arbitrary: return ArbitraryCallback(context);
        case Command::SmartPreRender: return SmartPreRender(context);
        case Command::SmartRender: return SmartRenderLocked(context);
    }
}

void AEPlugin::GlobalSetup(CommandContext& context) {
    OutData& out = context.out;
    out.version = kVoxtrelDescriptor.effectVersion;
    out.flags = kVoxtrelDescriptor.outFlags;
    out.flags2 = kVoxtrelDescriptor.outFlags2;
    LogMessage("## %s %d.%d.%d", product::kName, product::kMajorVersion, product::kMinorVersion,
               product::kBuildNumber);
    LogMessage("OutFlags: %d   OutFlags2: %d", out.flags, out.flags2);

    pluginId_ = context.Suite<UtilitySuite>().RegisterPlugin(product::kName);

    const bool isRenderEngine = context.Suite<AppSuite>().IsRenderEngine();
    RenderServerElection election = RenderServerElection::Hold(isRenderEngine);
    if (election.link) {
        auto remote = std::make_unique<RemoteBackend>(std::move(*election.link));
        const std::scoped_lock lock(RenderLock(), inUse_);
        remote_ = remote.get();
        backend_ = std::move(remote);
        return;
    }
    if (election.unserved) {
        platform::NotifyUser(product::kName, DescribeUnserved(*election.unserved, GetServerPort()));
    }
    StartEffect(context, isRenderEngine, std::move(election.listener));
}

void AEPlugin::StartEffect(CommandContext& context, bool isRenderEngine,
                           platform::Listener listener) {
    // A client that comes early is greeted, and then waits here until the renderer has started.
    const std::scoped_lock lock(RenderLock());
    {
        const std::scoped_lock inUse(inUse_);
        effect_ = CreateEffect();
        // A command on another thread may still hold the server's.
        formerBackend_ = std::move(backend_);
        remote_ = nullptr;
        backend_ = std::make_unique<LocalBackend>(*effect_);
    }
    if (listener) {
        server_ =
            std::make_unique<Server>(std::move(listener), *backend_,
                                     isRenderEngine ? kRenderEngineTimeouts : ServerTimeouts());
        // It has said why; this process renders by itself, and lets another have the port.
        if (!server_->IsServing()) server_.reset();
    }

    effect_->hostWindow = context.Host().MainWindow();
    effect_->isRenderEngine = isRenderEngine;
    effect_->pluginFolder = FolderOf(context.Host().PluginFilePath());
    effect_->renderer.Startup();
    if (const auto& shortfall = effect_->renderer.GetStartupShortfall()) {
        ReportShortfall(context, *shortfall);
    }
    effect_->Init();
    effect_->renderer.ReleaseContext();
}

void AEPlugin::GlobalSetdown(CommandContext&) {
    // Its clients need the lock to leave. One that is still inside a command goes on with the
    // effect object, which is then left for the process's exit to end.
    const bool clientsLeft = server_ && !server_->Close();
    server_.reset();
    if (clientsLeft) {
        const std::scoped_lock inUse(inUse_);
        static_cast<void>(backend_.release());
        static_cast<void>(effect_.release());
        return;
    }

    const std::scoped_lock lock(RenderLock());
    ControlClipboard::Get().Clear();
    std::unique_ptr<Voxtrel> effect;
    {
        const std::scoped_lock inUse(inUse_);
        remote_ = nullptr;
        backend_.reset();
        formerBackend_.reset();
        effect = std::move(effect_);
    }
    if (effect) effect->Shutdown();
}

Voxtrel* AEPlugin::GetEffect() const {
    const std::scoped_lock lock(inUse_);
    return effect_.get();
}

RenderBackend* AEPlugin::GetBackend() const {
    const std::scoped_lock lock(inUse_);
    return backend_.get();
}

void AEPlugin::About(CommandContext& context) {
    context.out.SetReturnMessage(fmt::format(
        "{} {}.{}.{}\n{}\n{}", product::kName, product::kMajorVersion, product::kMinorVersion,
        product::kPatchVersion, product::kMaker, DescribeWebAddress(WebPage::Product)));
}

void AEPlugin::SmartPreRender(CommandContext& context) {
    OrderInputLayer(context);
}

void AEPlugin::SmartRenderLocked(CommandContext& context) {
    // The server's clients make way for this process's own renders. It is there from global
    // set-up to global set-down, and so is the back end that it serves.
    if (server_) {
        const std::scoped_lock lock(*server_);
        return Render(context);
    }
    // Held from choosing the back end to the end of the frame, so that a render on another thread
    // neither sees it change nor changes it again.
    const std::scoped_lock renderLock(RenderLock());
    RenderBackend* const backend = GetBackend();
    if (!backend) {
        context.result = Error::Internal;
        return;
    }
    {
        const std::scoped_lock lock(*backend);
        Render(context);
    }
    if (const std::optional<Unserved> loss = remote_ ? remote_->Loss() : std::nullopt) {
        RenderAlone(context, DescribeUnserved(*loss, GetServerPort(), remote_->ServerEnd()));
    }
}

// Whatever the server did of the frame is lost with it, and the frame is rendered again here.
void AEPlugin::RenderAlone(CommandContext& context, const std::string& why) {
    platform::NotifyUser(product::kName, why);
    context.result = Error::None;
    context.out.SetReturnMessage("");

    StartEffect(context, /*isRenderEngine=*/true, {});
    if (context.result != Error::None) return;
    const std::scoped_lock backendLock(*GetBackend());
    Render(context);
}

void AEPlugin::Render(CommandContext& context) {
    if (const std::optional<FrameOutput> output = CheckoutOutput(context)) {
        GetBackend()->SetOutput(*output);
    }
}

}  // namespace voxtrel
