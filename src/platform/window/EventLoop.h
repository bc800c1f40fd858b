#pragma once

#include <functional>
#include <memory>
#include <string>

/// The event loop. The thread that makes the first window is the UI thread, and everything in the
/// window layer belongs to it unless it says otherwise.
namespace voxtrel::platform {

class Window;

/// Whether anybody could see and answer a window. Asking starts nothing. Any thread.
bool CanShowWindows();

/// Makes the windows' own connection to the display, unless it is made, and says whether windows
/// can be shown: empty when they can, else why not, as a phrase for the end of a line that names
/// the display and what to do. A display that answers a first look and then refuses more does not
/// end the process: the windows are then off screen, and `CanShowWindows` is false. UI thread.
std::string ConnectDisplay();

/// Handles the events of all windows for as long as `running` says. Runs may nest. The caller shows
/// `window` and disables its owner. Returns at once where `CanShowWindows` is false.
void RunModal(Window& window, const std::function<bool()>& running);

/// Handles the events that are waiting, and returns.
void ProcessEvents();

/// The same, but first sleeps until there is one.
void WaitForEvents();

/// Runs `task` from the event loop. Any thread, once a window has been made.
void PostTask(std::function<void()> task);

/// Calls a function from the event loop, repeatedly. The function may stop or destroy the timer.
class Timer {
public:
    Timer();
    ~Timer();

    /// Replaces what the timer was doing.
    void Start(int intervalMs, std::function<void()> tick);
    void Stop();
    bool IsRunning() const { return source_ != nullptr; }

private:
    class Source;
    std::unique_ptr<Source> source_;
};

}  // namespace voxtrel::platform
