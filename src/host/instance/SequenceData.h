#pragma once

#include <cstdint>

#include "host/command/CommandContext.h"

namespace voxtrel {

class RenderBackend;
struct InstanceState;

/// The life of an instance's sequence data, for one command. The host's handle holds either an
/// `InstanceState` or, between a flatten and the next re-setup, its flat bytes.
class SequenceData {
public:
    /// `backend` may be null.
    SequenceData(CommandContext& context, RenderBackend* backend, int64_t sessionStamp)
        : context_(context), backend_(backend), sessionStamp_(sessionStamp) {}

    hostapi::Handle Setup();

    // Each disposes of the handle that it is given, which may be null.
    hostapi::Handle Flatten(hostapi::Handle state);
    /// What cannot be read keeps its default.
    hostapi::Handle Resetup(hostapi::Handle flat);
    void Setdown(hostapi::Handle state);

private:
    void Restore(hostapi::Handle flat, InstanceState& state);
    void ReleaseInstanceState(InstanceState& state);

    CommandContext& context_;
    RenderBackend* backend_;
    int64_t sessionStamp_;
};

}  // namespace voxtrel
