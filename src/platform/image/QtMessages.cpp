#include "platform/image/QtMessages.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/system/Process.h"

namespace voxtrel::platform {
namespace {

void Route(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    std::string line = message.toStdString();
    if (context.category && std::string_view(context.category) != "default") {
        line = std::string(context.category) + ": " + line;
    }
    // Qt ends the process after a fatal message, which must not go unexplained.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", line.c_str());
        return;
    }
    WriteDebugOutput(line);
}

}  // namespace

void RouteQtMessages() {
    [[maybe_unused]] static const QtMessageHandler previous = qInstallMessageHandler(Route);
}

}  // namespace voxtrel::platform
