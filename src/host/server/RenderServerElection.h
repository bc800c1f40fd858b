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
/// With neither a link nor a listener, an interactive process renders alone, and so does a render
/// engine that the server had no room for. Any other render engine cannot render.
struct RenderServerElection {
    static RenderServerElection Hold(bool isRenderEngine);

    std::optional<ServerLink> link;
    platform::Listener listener;
    bool serverBusy = false;
};

}  // namespace voxtrel
