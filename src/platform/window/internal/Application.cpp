#include "platform/window/internal/Application.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <clocale>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "platform/image/QtMessages.h"
#include "platform/system/Process.h"
#include "platform/window/Dialogs.h"
#include "platform/window/EventLoop.h"
#include "platform/window/IdleReport.h"
#include "platform/window/ScriptedUser.h"
#include "platform/window/internal/Conversions.h"
#include "platform/window/internal/TextBlock.h"

namespace voxtrel::platform {
namespace {

int handlerDepth = 0;
std::exception_ptr handlerFailure;
std::vector<QPointer<QWidget>> retiredWidgets;

/// The reasons of `xcb_connection_has_error`, by its codes.
constexpr std::string_view kConnectionErrors[] = {
    "",
    "its server does not answer, or refuses the connection",
    "its server lacks an extension that is needed",
    "there was not enough memory",
    "a request was too long",
    "DISPLAY does not name a display",
    "it has no such screen",
    "its server could not be handed files",
};

/// Qt ends the process when it cannot connect, so we try first. Empty when the server answered.
std::string TryXServer() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error == 0) return {};
    return size_t(error) < std::size(kConnectionErrors) ? std::string(kConnectionErrors[error])
                                                        : "it cannot be reached";
}

/// Why windows cannot be on a screen; empty when they can be, so far as a first connection tells.
std::string FindDisplayFailure() {
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (chosen.startsWith("offscreen") || chosen.startsWith("minimal")) {
        return "windows are set to stay off screen (QT_QPA_PLATFORM=" + chosen.toStdString() + ")";
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return "there is no display (DISPLAY is not set)";
    if (std::string reason = TryXServer(); !reason.empty()) {
        return "the X display " + qgetenv("DISPLAY").toStdString() + " cannot be used: " + reason +
               ". Start its X server, or set DISPLAY to a display that runs";
    }
    return {};
}

const std::string& GetDisplayFailure() {
    static const std::string failure = FindDisplayFailure();
    return failure;
}

/// Set where a display answered the first connection and refused Qt's; then every window is off
/// screen, as though there were no display.
std::atomic<bool> displayRefused = false;

// The colours of our own windows: their faces, their text, and a selection.
constexpr Color kButtonFace{44, 45, 49};
constexpr Color kWindowFace{34, 35, 38};
constexpr Color kText{209, 211, 212}, kDisabledText{110, 111, 114};
constexpr Color kSelection{70, 100, 170};
/// Behind the entries of dialogs and lists, and behind menus, which are lighter to stand out
/// from the panes that they open over.
constexpr Color kBase{27, 28, 31}, kMenuBase{48, 50, 55};
constexpr float kFontSize = 12;

/// Menus and file dialogs in the colours of our own windows.
QPalette DarkPalette(Color base) {
    QPalette palette(/*button=*/ToQt(kButtonFace), /*window=*/ToQt(kWindowFace));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, ToQt(kText));
        palette.setColor(QPalette::Disabled, role, ToQt(kDisabledText));
    }
    palette.setColor(QPalette::Base, ToQt(base));
    palette.setColor(QPalette::AlternateBase, ToQt(kWindowFace));
    palette.setColor(QPalette::Highlight, ToQt(kSelection));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
    return palette;
}

/// A worker does not wait for the box: the UI thread may be waiting for the worker.
void PresentMessage(std::string_view title, std::string_view text) {
    const auto show = [title = std::string(title), text = std::string(text)] {
        ShowMessageBox(nullptr, title, text);
    };
    IsUiThread() ? show() : PostTask(show);
}

void CreateApplication() {
    RouteQtMessages();
    // Windows place themselves and follow the pointer across the screen, which takes X11; a Wayland
    // session provides it too.
    // Where the display refuses Qt's own connection, Qt takes the next platform of the list; with
    // none left it would end the process.
    static const char* arguments[] = {"Voxtrel", "-platform",
                                      HasDisplay() ? "xcb;offscreen" : "offscreen", nullptr};
    static int count = std::size(arguments) - 1;

    // The number format is the host's; Qt would switch it to the environment's.
    const std::string numberFormat = std::setlocale(LC_NUMERIC, nullptr);
    // Never destroyed: there is no moment at which the host tells us that the UI thread is done.
    new QApplication(count, const_cast<char**>(arguments));
    std::setlocale(LC_NUMERIC, numberFormat.c_str());
    if (HasDisplay() && QGuiApplication::platformName() != "xcb") displayRefused = true;

    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle("Fusion");
    QApplication::setPalette(DarkPalette(kBase));
    QApplication::setPalette(DarkPalette(kMenuBase), "QMenu");
    QApplication::setFont(ToQt(Font{.family = "Tahoma", .pixelSize = kFontSize}));
    SetMessagePresenter(PresentMessage);
    CreateTaskReceiver();
    StartIdleReport();
}

}  // namespace

bool HasDisplay() {
    return GetDisplayFailure().empty() && !displayRefused;
}

std::string ConnectDisplay() {
    if (CurrentScriptedUser()) return {};
    if (const std::string& failure = GetDisplayFailure(); !failure.empty()) return failure;
    EnsureApplication();
    if (!displayRefused) return {};
    return "the X display " + qgetenv("DISPLAY").toStdString() +
           " answered once and then refused the connection of the windows. Wait until its "
           "server takes more clients, or close some of the programs that use it, and try again";
}

void EnsureApplication() {
    if (!QCoreApplication::instance()) CreateApplication();
}

bool IsUiThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && application->thread() == QThread::currentThread();
}

void Guarded(const std::function<void()>& handler) {
    ++handlerDepth;
    try {
        handler();
    } catch (...) {
        if (!handlerFailure) handlerFailure = std::current_exception();
    }
    --handlerDepth;
}

void RethrowHandlerFailure() {
    if (handlerFailure) std::rethrow_exception(std::exchange(handlerFailure, nullptr));
}

void RetireWidget(QWidget* widget) {
    widget->hide();
    retiredWidgets.emplace_back(widget);
}

void FreeRetiredWidgets() {
    if (handlerDepth > 0) return;
    for (const QPointer<QWidget>& widget : std::exchange(retiredWidgets, {})) delete widget.data();
}

}  // namespace voxtrel::platform
