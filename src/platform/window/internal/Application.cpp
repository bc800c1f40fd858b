#include "platform/window/internal/Application.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <clocale>
#include <utility>

#include "platform/system/Process.h"
#include "platform/window/Dialogs.h"
#include "platform/window/EventLoop.h"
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

/// Menus and file dialogs in the colours of our own windows.
QPalette DarkPalette(QColor base) {
    QPalette palette(/*button=*/QColor(44, 45, 49), /*window=*/QColor(34, 35, 38));
    const QColor text(209, 211, 212);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, text);
        palette.setColor(QPalette::Disabled, role, QColor(110, 111, 114));
    }
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, QColor(34, 35, 38));
    palette.setColor(QPalette::Highlight, QColor(70, 100, 170));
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
    // Windows place themselves and follow the pointer across the screen, which takes X11; a Wayland
    // session provides it too.
    static const char* arguments[] = {"Voxtrel", "-platform", HasDisplay() ? "xcb" : "offscreen",
                                      nullptr};
    static int count = 3;

    // The number format is the host's; Qt would switch it to the environment's.
    const std::string numberFormat = std::setlocale(LC_NUMERIC, nullptr);
    // Never destroyed: there is no moment at which the host tells us that the UI thread is done.
    new QApplication(count, const_cast<char**>(arguments));
    std::setlocale(LC_NUMERIC, numberFormat.c_str());

    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle("Fusion");
    QApplication::setPalette(DarkPalette(/*base=*/QColor(27, 28, 31)));
    // Lighter, to stand out from the panes that menus open over.
    QApplication::setPalette(DarkPalette(/*base=*/QColor(48, 50, 55)), "QMenu");
    QApplication::setFont(ToQt(Font{.family = "Tahoma", .pixelSize = 12}));
    SetMessagePresenter(PresentMessage);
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
