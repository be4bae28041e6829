#include "game/framework/events/EventBus.h"

#include <algorithm>

namespace Game {

void ProjectEventBus::PostEvent(std::type_index type, std::shared_ptr<ProjectEvent> event) {
    events_[type].push_back(std::move(event));
}

std::vector<std::shared_ptr<ProjectEvent>> ProjectEventBus::LiveEvents(std::type_index type) {
    const auto found = events_.find(type);
    if (found == events_.end()) return {};
    auto& events = found->second;
    std::erase_if(events, [](const std::shared_ptr<ProjectEvent>& event) { return event->IsDestroyed(); });
    return events;
}

}  // namespace Game
