#pragma once

#include <cstddef>
#include <string>

#include "hostapi/Params.h"
#include "hostapi/Types.h"

namespace voxtrel::hostapi {

/// `HostCallbacks::RegisterCustomUi`
inline constexpr uint32_t kEventsInEffectControls = 0x4;

/// The services that come with every command. Any thread may use them while the command runs.
class HostCallbacks {
public:
    virtual ~HostCallbacks() = default;

    /// Zero-filled memory that is aligned to 16 bytes and never moves.
    virtual Handle NewHandle(size_t size) = 0;
    virtual void DisposeHandle(Handle handle) = 0;
    /// Null for a null handle. Locks nest.
    virtual void* LockHandle(Handle handle) = 0;
    virtual void UnlockHandle(Handle handle) = 0;
    virtual size_t HandleSize(Handle handle) = 0;

    /// Appends a parameter, during `Command::ParamsSetup`.
    virtual Error AddParam(const ParamDef& param) = 0;
    virtual Error RegisterCustomUi(uint32_t eventSources) = 0;

    /// Copies a parameter with its value at a time. Every copy is checked in again.
    virtual Error CheckoutParam(InstanceRef instance, int32_t index, Time time, int32_t timeStep,
                                ParamDef& param) = 0;
    virtual Error CheckinParam(InstanceRef instance, ParamDef& param) = 0;

    /// `Error::Interrupted` asks the effect to give up the render and return that error.
    virtual Error ReportProgress(InstanceRef instance, int32_t done, int32_t total) = 0;

    /// The file that the effect was loaded from.
    virtual std::string PluginFilePath() = 0;
    /// The native window that owns the effect's dialogs; null when the host has none.
    virtual void* MainWindow() = 0;
    /// The file to write when nobody is there to choose one or to watch; empty when a user is.
    virtual std::string UnattendedSavePath() = 0;
};

}  // namespace voxtrel::hostapi
