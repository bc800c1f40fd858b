#pragma once

#include <memory>

namespace voxtrel::platform {

class EventSink;

/// How other threads reach a window: a value arrives as its User event, on the UI thread. Copies
/// may outlive the window, and their messages are then dropped. Any thread.
class MessagePort {
public:
    /// A port that leads nowhere.
    MessagePort() = default;

    void Post(int value) const;
    /// Returns when the value has been handled, or the window is gone.
    void Send(int value) const;

private:
    friend class Window;
    struct State;

    explicit MessagePort(EventSink& sink);
    void Close();

    std::shared_ptr<State> state_;
};

}  // namespace voxtrel::platform
