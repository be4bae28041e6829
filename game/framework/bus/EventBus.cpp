#include "game/framework/bus/EventBus.h"

#include <atomic>

namespace Dalvo {

namespace Detail {
std::size_t NextEventSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace Detail

EventBus::~EventBus() {
    EventBus::Deinitialize();
}

void EventBus::Initialize() {}

void EventBus::Deinitialize() {
    for (auto& list : listeners_) {
        if (list) list->Clear();
    }
    collector_->ClearAll();
}

Detail::ListenerListBase* EventBus::FindListeners(std::size_t slot) {
    return slot < listeners_.size() ? listeners_[slot].get() : nullptr;
}

Detail::ListenerListBase& EventBus::Listeners(std::size_t slot, MakeListFn make) {
    if (slot >= listeners_.size()) listeners_.resize(slot + 1);
    auto& list = listeners_[slot];
    if (!list) list = make();
    return *list;
}

void EventBus::Collect(const std::shared_ptr<EventData>& event) {
    collector_->AddEvent(event);
}

}  // namespace Dalvo
