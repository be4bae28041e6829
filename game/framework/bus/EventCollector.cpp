/*
 * Shares ownership of stored events in one list per run-time type and raises the changed flag as
 * it edits them. Lookups hand out references to those lists, so a reader sees later edits until
 * ClearAll destroys the lists themselves.
 */
#include "game/framework/bus/EventCollector.h"

#include <algorithm>

namespace Dalvo {

void EventCollector::AddEvent(const std::shared_ptr<EventData>& eventToAdd) {
    if (!eventToAdd) return;
    // typeid on the dereferenced event gives its dynamic type, so an event passed as EventData is
    // still filed under its derived class.
    collectedEvents_[std::type_index(typeid(*eventToAdd))].push_back(eventToAdd);
    somethingChanged_ = true;
}

void EventCollector::RemoveEvent(const std::shared_ptr<EventData>& eventToRemove) {
    if (!eventToRemove) return;
    const auto list = collectedEvents_.find(std::type_index(typeid(*eventToRemove)));
    if (list == collectedEvents_.end()) return;
    auto& events = list->second;
    const auto found = std::find(events.begin(), events.end(), eventToRemove);
    if (found != events.end()) events.erase(found);
    somethingChanged_ = true;
}

void EventCollector::ClearDestroyed() {
    bool removed = false;
    for (auto& [type, events] : collectedEvents_) {
        const auto before = events.size();
        std::erase_if(events, [](const std::shared_ptr<EventData>& event) { return event->IsDestroyed; });
        removed = removed || events.size() != before;
    }
    if (removed) somethingChanged_ = true;
}

void EventCollector::ClearAll() {
    collectedEvents_.clear();
    somethingChanged_ = true;
}

const EventCollector::EventList& EventCollector::EventsWithType(std::type_index type) const {
    // Static, so the returned reference stays valid; a reader holding it must ask again after an
    // event of the type is stored.
    static const EventList none;
    const auto list = collectedEvents_.find(type);
    return list == collectedEvents_.end() ? none : list->second;
}

}  // namespace Dalvo
