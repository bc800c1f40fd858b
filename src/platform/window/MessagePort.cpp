/*
 * Brings values from any thread to a window's sink on the UI thread. Copies of a port and the
 * tasks under way share one State, which therefore outlives the window; closing the port clears
 * the sink there, and later deliveries do nothing.
 */
#include "platform/window/MessagePort.h"

#include <condition_variable>
#include <mutex>

#include "platform/window/Event.h"
#include "platform/window/EventLoop.h"
#include "platform/window/internal/Application.h"

namespace voxtrel::platform {

struct MessagePort::State {
    std::mutex mutex;
    std::condition_variable changed;
    /// Written by the UI thread alone, which therefore reads it without the mutex.
    EventSink* sink = nullptr;

    void Deliver(int value) const {
        if (sink) Guarded([&] { sink->OnEvent({.type = EventType::User, .value = value}); });
    }
};

MessagePort::MessagePort(EventSink& sink) : state_(std::make_shared<State>()) {
    state_->sink = &sink;
}

void MessagePort::Close() {
    const std::lock_guard lock(state_->mutex);
    state_->sink = nullptr;
    // Wakes the threads blocked in Send, whose wait also ends once the sink is null.
    state_->changed.notify_all();
}

void MessagePort::Post(int value) const {
    if (state_) PostTask([state = state_, value] { state->Deliver(value); });
}

void MessagePort::Send(int value) const {
    const std::shared_ptr<State> state = state_;
    if (!state) return;
    // Waiting here would block the very loop that has to run the task.
    if (IsUiThread()) return state->Deliver(value);

    // Shared with the task, which may still run after Close has let Send return.
    const auto handled = std::make_shared<bool>(false);
    PostTask([state, value, handled] {
        state->Deliver(value);
        const std::lock_guard lock(state->mutex);
        *handled = true;
        state->changed.notify_all();
    });
    std::unique_lock lock(state->mutex);
    state->changed.wait(lock, [&] { return *handled || !state->sink; });
}

}  // namespace voxtrel::platform
