#pragma once

#include <functional>
#include <string>

#include "platform/window/EventLoop.h"

/// Scripts that work the windows from outside, with the window system's pointer and keys, have to
/// know when the program has done what they asked. When `VOXTREL_IDLE_FILE` names a file, and only
/// then, the program answers them through it: the script writes a number into the file, and once
/// the program has handled every input that the window system held for it, has drawn what that
/// changed, and no `BusySign` says otherwise, it writes back "idle " and the number.
namespace voxtrel::platform {

/// Holds the answer back while `isBusy` says so: work in hand that will change what a window shows,
/// such as a render on a worker or a timer that is to start one. A member of whoever does the work.
/// Made, asked and destroyed on the UI thread.
class BusySign {
public:
    explicit BusySign(std::function<bool()> isBusy);
    ~BusySign();
    BusySign(const BusySign&) = delete;
    BusySign& operator=(const BusySign&) = delete;

    bool IsBusy() const { return isBusy_(); }

private:
    std::function<bool()> isBusy_;
};

/// Answers the questions in the file at `path` while it lives. UI thread only.
class IdleReport {
public:
    explicit IdleReport(std::string path);

private:
    void Poll();
    /// Empty while the file holds no question, or our own answer.
    std::string ReadQuestion() const;

    const std::string path_;
    Timer timer_;
};

/// Starts answering, for the rest of the process, when the variable is set. The application calls
/// it once it exists.
void StartIdleReport();

}  // namespace voxtrel::platform
