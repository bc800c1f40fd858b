#include "platform/window/internal/Application.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <clocale>
#include <iterator>
#include <utility>

#include "platform/image/QtMessages.h"
#include "platform/system/Process.h"
#include "platform/window/Dialogs.h"
#include "platform/window/EventLoop.h"
#include "platform/window/IdleReport.h"
#include "platform/window/internal/Conversions.h"
#include "platform/window/internal/TextBlock.h"

namespace voxtrel::platform {
namespace {

int handlerDepth = 0;
std::exception_ptr handlerFailure;
std::vector<QPointer<QWidget>> retiredWidgets;

/// Qt ends the process when it cannot connect, so we try first.
bool CanReachXServer() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reached = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return reached;
}

bool FindDisplay() {
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (chosen.startsWith("offscreen") || chosen.startsWith("minimal")) return false;
    return CanReachXServer();
}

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
    static const char* arguments[] = {"Voxtrel", "-platform", HasDisplay() ? "xcb" : "offscreen",
                                      nullptr};
    static int count = std::size(arguments) - 1;

    // The number format is the host's; Qt would switch it to the environment's.
    const std::string numberFormat = std::setlocale(LC_NUMERIC, nullptr);
    // Never destroyed: there is no moment at which the host tells us that the UI thread is done.
    new QApplication(count, const_cast<char**>(arguments));
    std::setlocale(LC_NUMERIC, numberFormat.c_str());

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
    static const bool found = FindDisplay();
    return found;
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
