#pragma once

#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "game/framework/bus/EventData.h"

namespace Dalvo {

// Fired events kept for readers that come later, filed under their exact run-time type, oldest
// first. Owned by its bus.
class EventCollector {
public:
    using EventList = std::vector<std::shared_ptr<EventData>>;

    void AddEvent(const std::shared_ptr<EventData>& eventToAdd);
    // Removes that very object (not an equal one) from the list of its type.
    void RemoveEvent(const std::shared_ptr<EventData>& eventToRemove);
    // Drops every event a consumer has marked destroyed; the others keep their order.
    void ClearDestroyed();
    void ClearAll();

    // The collector's own list under exactly T (later adds and removals show in it), or an empty
    // list when nothing was ever stored under T.
    template <typename T>
    const EventList& GetEventsWithType() const {
        return EventsWithType(typeid(T));
    }

    // The oldest event still stored under exactly T, destroyed or not; none when there is none.
    template <typename T>
    std::shared_ptr<T> GetFirstEventWithType() const {
        static_assert(std::is_base_of_v<EventData, T>, "events derive from EventData");
        const auto& events = EventsWithType(typeid(T));
        if (events.empty()) return nullptr;
        return std::static_pointer_cast<T>(events.front());
    }

    // Set whenever the stored events change; inspection tools clear it once they have looked.
    bool SomethingChanged() const { return somethingChanged_; }
    void SetSomethingChanged(bool value) { somethingChanged_ = value; }

private:
    const EventList& EventsWithType(std::type_index type) const;

    std::map<std::type_index, EventList> collectedEvents_;
    bool somethingChanged_ = false;
};

}  // namespace Dalvo
