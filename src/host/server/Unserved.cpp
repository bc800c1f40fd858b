/*
 * Turns the reason a render process goes without the machine's server into one sentence that says
 * what happened and that the process renders by itself. The reason alone picks the sentence; the
 * port and the server's end only fill in those that mention them.
 */
#include "host/server/Unserved.h"

#include <fmt/core.h>

namespace voxtrel {

namespace {

// Gives a verb phrase to follow "process". A signal wins over a status, and an unknown end reads
// like status 0: plain "ended".
std::string DescribeEnd(const std::optional<platform::ProcessEnd>& end) {
    if (end && !end->signal.empty()) return "was ended by " + end->signal;
    if (end && end->status != 0) return fmt::format("ended with status {}", end->status);
    return "ended";
}

}  // namespace

std::string DescribeUnserved(Unserved why, uint16_t port,
                             const std::optional<platform::ProcessEnd>& serverEnd) {
    switch (why) {
        // `RenderServerElection::Hold` reports `PortHeld` where a second try still finds
        // `NoServer`, having failed to open the port itself in between.
        case Unserved::NoServer:
        case Unserved::PortHeld:
            return fmt::format(
                "No render server answered on port {}, which another program holds, so this "
                "render process renders by itself.",
                port);
        case Unserved::Busy:
            return "The render server of this machine is busy with as many renders as it can "
                   "take, so this process renders by itself.";
        // `ServerLink::Connect` picks this over `Refused` when the greeting fails with its
        // deadline already past.
        case Unserved::NoAnswer:
            return fmt::format(
                "The render server on port {} did not answer in time, so this render process "
                "renders by itself.",
                port);
        case Unserved::Refused:
            return fmt::format(
                "The render server on port {} refused this render process, so it renders by "
                "itself.",
                port);
        case Unserved::OtherUser:
            return fmt::format(
                "The render server on port {} is another user's, so this render process renders "
                "by itself.",
                port);
        // `ServerLink::Connect` gives none of the reasons from here on, so these sentences speak
        // of rendering "the rest".
        case Unserved::Gone:
            return "The connection to the render server was lost, so this render process "
                   "renders the rest by itself.";
        case Unserved::ServerStopped:
            return "The render server's process was stopped, so this render process renders the "
                   "rest by itself.";
        // With status 3 this reads "The render server's process ended with status 3, so...".
        case Unserved::ServerEnded:
            return fmt::format(
                "The render server's process {}, so this render process renders the rest by "
                "itself.",
                DescribeEnd(serverEnd));
        case Unserved::Silent:
            return "The render server stopped answering, so this render process renders the rest "
                   "by itself.";
        case Unserved::Cut:
            return "The render server cut this render process off, so it renders the rest by "
                   "itself.";
        case Unserved::KeptWaiting:
            return "The render server cut this render process off, which had kept it waiting "
                   "too long while it held the lock, so it renders the rest by itself.";
    }
    // Reached only by a value without a case, which yields an empty string.
    return {};
}

}  // namespace voxtrel
