#include "host/EffectMain.h"

#include "foundation/log/CrashDump.h"
#include "host/AEPluginConnection.h"
#include "platform/gl/GLContext.h"

namespace voxtrel {
namespace {

using namespace hostapi;

// The host's global data is a handle that holds only the plug-in object's address.

void CreatePlugin(InData& in, OutData& out) {
    out.globalData = in.globalData = in.host->NewHandle(sizeof(AEPlugin*));
    if (auto* address = static_cast<AEPlugin**>(in.host->LockHandle(in.globalData))) {
        *address = new AEPluginConnection;
        in.host->UnlockHandle(in.globalData);
    }
}

AEPlugin* FindPlugin(const InData& in) {
    auto* address = static_cast<AEPlugin**>(in.host->LockHandle(in.globalData));
    if (!address) return nullptr;
    AEPlugin* plugin = *address;
    in.host->UnlockHandle(in.globalData);
    return plugin;
}

void DestroyPlugin(AEPlugin* plugin, InData& in, OutData& out) {
    delete plugin;
    in.host->DisposeHandle(in.globalData);
    out.globalData = in.globalData = nullptr;
}

}  // namespace

// The effect renders only through the smart-render commands, which bring their own output.
Error EffectMain(Command command, InData* in, OutData* out, ParamDef* const* params, PixelWorld*,
                 void* extra) {
    // Outside the filter, because a fault runs no destructor inside it.
    const platform::SavedGLContext callersContext;

    Error result = Error::Internal;
    const bool survived = RunWithCrashFilter([&] {
        if (command == Command::GlobalSetup) CreatePlugin(*in, *out);
        AEPlugin* plugin = FindPlugin(*in);
        if (!plugin) return;
        result = plugin->DispatchCommand(command, *in, *out, params, extra);
        if (command == Command::GlobalSetdown) DestroyPlugin(plugin, *in, *out);
    });
    return survived ? result : Error::Internal;
}

}  // namespace voxtrel
