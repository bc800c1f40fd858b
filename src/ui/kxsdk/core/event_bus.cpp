#include "ui/kxsdk/core/event_bus.h"

namespace voxtrel::kxsdk::ui {

event_bus& event_bus::Instance() {
    static event_bus bus;
    return bus;
}

void event_bus::Subscribe(const event_object& sender, event_id id, event_handler handler) {
    senders_[&sender][id].push_back(std::move(handler));
}

bool event_bus::Raise(event_object& sender, event_id id, event_value value) {
    const HandlerList* handlers = Find(sender, id);
    if (!handlers) return false;

    const event_info event{&sender, id, value};
    for (const event_handler& handler : HandlerList(*handlers)) handler(event);
    return true;
}

bool event_bus::HasHandler(const event_object& sender, event_id id) const {
    return Find(sender, id) != nullptr;
}

void event_bus::RemoveSender(const event_object& sender) {
    senders_.erase(&sender);
}

const event_bus::HandlerList* event_bus::Find(const event_object& sender, event_id id) const {
    const auto events = senders_.find(&sender);
    if (events == senders_.end()) return nullptr;
    const auto handlers = events->second.find(id);
    return handlers == events->second.end() ? nullptr : &handlers->second;
}

}  // namespace voxtrel::kxsdk::ui
