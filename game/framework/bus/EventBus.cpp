/*
 * Holds a bus's listener lists by event slot and mirrors them in a flat table that IEventBus::Fire
 * reads directly. Registration goes through Listeners, which makes a list on first use; events to
 * be kept go through Collect to the collector.
 */
#include "game/framework/bus/EventBus.h"

#include <atomic>

#include "base/ExceptionTypes.h"

namespace Dalvo {

namespace Detail {
// Relaxed order is enough: callers need only distinct numbers, and no other data is published
// through the counter.
std::size_t NextEventSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void ThrowCollectionModified() {
    throw Halvoran::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
}
}  // namespace Detail

EventBus::~EventBus() {
    EventBus::Deinitialize();
}

void EventBus::Initialize() {}

std::size_t EventBus::ListenerCount() const {
    std::size_t count = 0;
    for (const auto& list : listeners_)
        if (list) count += list->Count();
    return count;
}

void EventBus::Deinitialize() {
    for (auto& list : listeners_) {
        if (list) list->Clear();
    }
    collector_->ClearAll();
}

// The call is virtual, so a singleton bus also gives up its instance here.
void EventBus::OnDestroy() { Deinitialize(); }

Detail::ListenerListBase& EventBus::Listeners(std::size_t slot, MakeListFn make) {
    if (slot >= listeners_.size()) {
        // Slots are numbered across all buses, so gaps are normal: slot 5 registered first on a
        // new bus makes six entries, with 0 to 4 left null.
        listeners_.resize(slot + 1);
        table_.resize(slot + 1);
        // The table moved: every list points at its new entry.
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            if (listeners_[i]) listeners_[i]->BindSlot(&table_[i]);
        }
        SetListenerTable(table_.data(), table_.size());
    }
    auto& list = listeners_[slot];
    if (!list) {
        list = make();
        list->BindSlot(&table_[slot]);
    }
    return *list;
}

void EventBus::Collect(const std::shared_ptr<EventData>& event) {
    collector_->AddEvent(event);
}

}  // namespace Dalvo
