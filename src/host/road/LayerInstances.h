#pragma once

// How the instances of the effect on one layer find and call one another. An instance can read
// only its own parameters, so the one that renders asks the others through the host.

#include <vector>

#include "host/command/HostScopes.h"

namespace voxtrel {

struct InstanceEntry {
    ScopedEffect effect;
    hostapi::Handle sequenceData = nullptr;
    bool unified = false;  ///< It leaves its drawing to another instance.
};

/// The active instances on the effect's layer, in the host's order.
std::vector<InstanceEntry> CollectInstances(CommandContext& context);

/// Has an instance read its settings at the command's current time.
void RequestInstanceSettings(CommandContext& context, const InstanceEntry& entry);

/// The other end of both: serves the generic call of another instance.
void AnswerInstanceRequest(CommandContext& context);

}  // namespace voxtrel
