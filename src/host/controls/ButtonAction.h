#pragma once

#include "host/command/HostScopes.h"
#include "host/params/ParamVisibility.h"

namespace voxtrel {

class Voxtrel;

/// What the action of a released button works with, for the length of its event.
struct ButtonAction {
    CommandContext& context;
    Voxtrel* voxtrel;  ///< Null in a process that has no renderer of its own.
    const ParamUiFacts& uiFacts;
    const ScopedEffect effect{context};
    const hostapi::Time compTime = context.CompTime();

    /// Whether this process can render. If not, the user is told why.
    bool RequireRenderer() const;
};

}  // namespace voxtrel
