#include "host/server/RenderServerElection.h"

#include <charconv>
#include <string>
#include <thread>

#include "platform/system/Environment.h"

namespace voxtrel {
namespace {

/// For the winner of a close race to begin listening.
constexpr std::chrono::milliseconds kSecondChanceDelay{500};

}  // namespace

uint16_t GetServerPort() {
    const std::string text = platform::GetEnvironmentValue("VOXTREL_SERVER_PORT").value_or("");
    uint16_t port = 0;
    const char* end = text.data() + text.size();
    const bool isPort = std::from_chars(text.data(), end, port).ptr == end && port != 0;
    return isPort ? port : kDefaultServerPort;
}

RenderServerElection RenderServerElection::Hold(bool isRenderEngine) {
    const uint16_t port = GetServerPort();
    if (!isRenderEngine) return {.listener = platform::Listener::Open(port)};

    Unserved why{};
    if (auto link = ServerLink::Connect(port, &why)) return {.link = std::move(link)};
    // Something holds the port, and will not serve us: waiting would not change that.
    if (why != Unserved::NoServer) return {.unserved = why};
    if (auto listener = platform::Listener::Open(port)) return {.listener = std::move(listener)};
    std::this_thread::sleep_for(kSecondChanceDelay);
    if (auto link = ServerLink::Connect(port, &why)) return {.link = std::move(link)};
    return {.unserved = why == Unserved::NoServer ? Unserved::PortHeld : why};
}

}  // namespace voxtrel
