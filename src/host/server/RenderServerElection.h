#pragma once

#include <cstdint>
#include <optional>

#include "host/server/ServerLink.h"
#include "platform/net/Socket.h"

namespace voxtrel {

/// The value of VOXTREL_SERVER_PORT if that is a port, and otherwise the usual one.
uint16_t GetServerPort();

/// Decides how a process renders, so that a machine has one renderer where it can. Whoever gets the
/// port hosts the server. A render engine would rather be a client; an interactive process never is
/// one, because its editor needs a renderer of its own.
///
/// With neither a link nor a listener, a process renders alone: a render engine says why.
struct RenderServerElection {
    static RenderServerElection Hold(bool isRenderEngine);

    std::optional<ServerLink> link;
    platform::Listener listener;
    std::optional<Unserved> unserved;  ///< Of a render engine that has neither.
};

}  // namespace voxtrel
