#include "platform/window/EventLoop.h"

#include <QCoreApplication>

#include "platform/window/ScriptedUser.h"
#include "platform/window/internal/Application.h"

namespace voxtrel::platform {
namespace {

void Turn(QEventLoop::ProcessEventsFlags flags) {
    EnsureApplication();
    RethrowHandlerFailure();
    QCoreApplication::processEvents(flags);
    FreeRetiredWidgets();
    RethrowHandlerFailure();
}

}  // namespace

bool CanShowWindows() {
    return CurrentScriptedUser() || HasDisplay();
}

void RunModal(Window& window, const std::function<bool()>& running) {
    if (ScriptedUser* user = CurrentScriptedUser()) return user->RunModal(window, running);
    if (!HasDisplay()) return;
    while (running()) WaitForEvents();
}

void ProcessEvents() {
    Turn(QEventLoop::AllEvents);
}

void WaitForEvents() {
    Turn(QEventLoop::WaitForMoreEvents);
}

void PostTask(std::function<void()> task) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [task = std::move(task)] { Guarded(task); },
        Qt::QueuedConnection);
}

class Timer::Source : public QObject {
public:
    Source(int intervalMs, std::function<void()> tick) : tick_(std::move(tick)) {
        startTimer(std::max(intervalMs, 1), Qt::PreciseTimer);
    }

private:
    void timerEvent(QTimerEvent*) override {
        const auto tick = tick_;  // It may destroy this object.
        Guarded(tick);
    }

    std::function<void()> tick_;
};

Timer::Timer() = default;
Timer::~Timer() = default;

void Timer::Start(int intervalMs, std::function<void()> tick) {
    EnsureApplication();
    source_ = std::make_unique<Source>(intervalMs, std::move(tick));
}

void Timer::Stop() {
    source_.reset();
}

}  // namespace voxtrel::platform
