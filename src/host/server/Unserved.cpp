#include "host/server/Unserved.h"

#include <fmt/core.h>

namespace voxtrel {

std::string DescribeUnserved(Unserved why, uint16_t port) {
    switch (why) {
        case Unserved::NoServer:
        case Unserved::PortHeld:
            return fmt::format(
                "No render server answered on port {}, which another program holds, so this "
                "render process renders by itself.",
                port);
        case Unserved::Busy:
            return "The render server of this machine is busy with as many renders as it can "
                   "take, so this process renders by itself.";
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
        case Unserved::Gone:
            return "The connection to the render server was lost, so this render process "
                   "renders the rest by itself.";
        case Unserved::Stalled:
            return "The render server stopped answering, so this render process renders the rest "
                   "by itself.";
        case Unserved::Cut:
            return "The render server cut this render process off, so it renders the rest by "
                   "itself.";
    }
    return {};
}

}  // namespace voxtrel
