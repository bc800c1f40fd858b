#include "platform/window/EventLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <deque>
#include <mutex>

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

/// The tasks that other threads posted, oldest first, and the object on the UI thread that runs
/// them. Qt's queue only carries a bare event for each: it locks with futexes that ThreadSanitizer
/// cannot see, and the sanitizer would take a task that Qt carried, with its captures, for a race.
/// Through our own mutex it sees the hand-over. Never destroyed, like the application, so that a
/// task left at the exit destroys nothing late.
class PostedTasks final : public QObject {
public:
    /// The first call comes from `CreateTaskReceiver`, on the UI thread.
    static PostedTasks& Get() {
        static PostedTasks* const posted = new PostedTasks;
        return *posted;
    }

    void Post(std::function<void()> task) {
        {
            const std::scoped_lock lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        QCoreApplication::postEvent(this, new QEvent(kRunTask));
    }

private:
    static constexpr auto kRunTask = QEvent::User;

    /// Should a worker post while the application is being made, its events still go to the UI
    /// thread.
    PostedTasks() { moveToThread(QCoreApplication::instance()->thread()); }

    /// Qt reads the event, so that no field of it that the poster wrote is read here.
    void customEvent(QEvent*) override { RunOldestTask(); }

    /// Each posting sends one event, so each event runs the oldest task.
    void RunOldestTask() {
        std::function<void()> task;
        {
            const std::scoped_lock lock(mutex_);
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        Guarded(task);
    }

    std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
};

}  // namespace

void CreateTaskReceiver() {
    PostedTasks::Get();
}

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
    // Without the application no window was made, and nobody waits for the task.
    if (QCoreApplication::instance()) PostedTasks::Get().Post(std::move(task));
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
