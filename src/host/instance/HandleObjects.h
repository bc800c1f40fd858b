#pragma once

// C++ objects that live in place in the host's handles, whose memory never moves.

#include <memory>

#include "host/command/HostScopes.h"

namespace voxtrel {

/// Null, with the context's result set, when the host has no memory.
template <typename Object>
hostapi::Handle NewHandleObject(CommandContext& context) {
    const hostapi::Handle handle = context.Host().NewHandle(sizeof(Object));
    if (const LockedHandle<Object> memory{context, handle}) {
        std::construct_at(memory.Get());
    } else {
        context.result = hostapi::Error::OutOfMemory;
    }
    return handle;
}

/// Does nothing for a null handle.
template <typename Object>
void DeleteHandleObject(CommandContext& context, hostapi::Handle handle) {
    if (const LockedHandle<Object> object{context, handle}) std::destroy_at(object.Get());
    if (handle) context.Host().DisposeHandle(handle);
}

}  // namespace voxtrel
