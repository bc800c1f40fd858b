#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/window/WeakRef.h"
#include "ui/kxsdk/core/Types.h"

namespace voxtrel::kxsdk::ui {

/// The comments name the payload, where there is one.
enum class event_id : int32_t {
    mouse_up = 1,  ///< Button
    mouse_down,    ///< Button
    double_click,  ///< Button. A widget without a handler gets a second mouse_down.
    mouse_wheel,   ///< double, 60 a notch. Climbs to the first ancestor with a handler.
    mouse_enter,
    mouse_leave,
    mouse_move,
    key_down,   ///< The virtual key
    key_up,     ///< The virtual key
    character,  ///< char16_t
    paint,
    resized,  ///< The old Size
    moved,    ///< The old Point
    timer,
    created = 16,
    parent_resized = 18,  ///< The parent's old Size
    parent_moved,         ///< The parent's old Point
    child_added,          ///< widget*
    child_removed,        ///< widget*
    focus_gained,         ///< FocusReason
    focus_lost,           ///< FocusReason
    shown,
    hidden,
    value_changed,  ///< As the control says
    clicked,
    cancelled,
    files_dropped,  ///< const std::vector<std::string>*, valid during the call
    ime,            ///< ImeStep
    color_changed,
};

/// Sixty-four bits that hold a number, an enumerator, a pointer, a Point or a Size.
class event_value {
public:
    event_value() = default;

    template <class T>
    event_value(T value) {
        if constexpr (sizeof(T) == sizeof(bits_)) {
            bits_ = std::bit_cast<uint64_t>(value);
        } else {
            bits_ = static_cast<uint64_t>(value);
        }
    }

    template <class T>
    T As() const {
        if constexpr (sizeof(T) == sizeof(bits_)) {
            return std::bit_cast<T>(bits_);
        } else {
            return static_cast<T>(bits_);
        }
    }

private:
    uint64_t bits_ = 0;
};

class event_object;

struct event_info {
    event_object* sender;
    event_id id;
    event_value value;
};

using event_handler = std::function<void(const event_info&)>;

/// Who listens to what, for the whole process. Receivers are not tracked: each must live as long
/// as the senders that it subscribes to.
class event_bus {
public:
    static event_bus& Instance();

    void Subscribe(const event_object& sender, event_id id, event_handler handler);
    /// Runs the handlers in the order of subscription; false when there are none. A handler may
    /// subscribe others, which run from the next time on, and may destroy the sender.
    bool Raise(event_object& sender, event_id id, event_value value);
    bool HasHandler(const event_object& sender, event_id id) const;
    void RemoveSender(const event_object& sender);

private:
    using HandlerList = std::vector<event_handler>;

    const HandlerList* Find(const event_object& sender, event_id id) const;

    std::unordered_map<const event_object*, std::unordered_map<event_id, HandlerList>> senders_;
};

/// The base of every sender. Its address is its key on the bus, so it is never copied or moved.
class event_object : public platform::Watchable {
public:
    virtual ~event_object() { event_bus::Instance().RemoveSender(*this); }

    /// The handler takes an `event_info`, or nothing.
    template <class Handler>
    void Subscribe(event_id id, Handler handler) {
        if constexpr (std::is_invocable_v<Handler>) {
            Subscribe(id, [handler](const event_info&) { handler(); });
        } else {
            event_bus::Instance().Subscribe(*this, id, std::move(handler));
        }
    }

    /// Subscribes a member function that takes the event's payload, or nothing.
    template <class Receiver, class... Payload>
    void Subscribe(event_id id, Receiver* receiver, void (Receiver::*handler)(Payload...)) {
        Subscribe(id, [receiver, handler]([[maybe_unused]] const event_info& event) {
            (receiver->*handler)(event.value.As<Payload>()...);
        });
    }

    bool Raise(event_id id, event_value value = {}) {
        return event_bus::Instance().Raise(*this, id, value);
    }
};

}  // namespace voxtrel::kxsdk::ui
