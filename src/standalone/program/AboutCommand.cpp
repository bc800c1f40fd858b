/*
 * Sends the effect the about command through a host opened without a project, then prints any text
 * that it answers with.
 */
#include "standalone/program/AboutCommand.h"

#include <fmt/format.h>

#include <ostream>

#include "standalone/host/Host.h"
#include "standalone/program/OpenInput.h"

namespace voxtrel::standalone {

void RunAbout(const Surroundings& surroundings) {
    Host host(surroundings.loadEffect(), {.pluginPath = surroundings.pluginPath});
    const Reply reply = host.Send(hostapi::Command::About);
    if (reply.error != hostapi::Error::None) {
        throw HostError(fmt::format("the effect failed (error {})", static_cast<int>(reply.error)));
    }
    // Reached only without an error, so text that comes with one is not printed.
    if (!reply.Message().empty()) surroundings.out << reply.Message() << '\n';
    CloseInput(host, surroundings);
}

}  // namespace voxtrel::standalone
