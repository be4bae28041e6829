/*
 * Keeps one shared list of enabled dispatchers, which enabling appends to, disabling or
 * destruction removes from, and the current-dispatcher lookup reads from the back.
 */
#include "platform/engine/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"

namespace Engine {

namespace {

// Running dispatchers in the order they were enabled; the last is current. Main thread only.
std::vector<EventSystem*>& Running() {
    static std::vector<EventSystem*> running;
    return running;
}

void Forget(EventSystem* system) {
    auto& running = Running();
    running.erase(std::remove(running.begin(), running.end(), system), running.end());
}

}  // namespace

EventSystem::~EventSystem() { Forget(this); }

Ref<EventSystem> EventSystem::Current() {
    auto& running = Running();
    // An entry that yields an empty reference is skipped, so the one enabled before it answers.
    for (auto it = running.rbegin(); it != running.rend(); ++it)
        if (auto current = Ref<EventSystem>::From(*it)) return current;
    return {};
}

void EventSystem::OnEnable() {
    // Removing first keeps a single entry per dispatcher and moves a re-enabled one to the end.
    Forget(this);
    Running().push_back(this);
}

void EventSystem::OnDisable() { Forget(this); }

Ref<EventSystem> StandaloneInputModule::GetEventSystem() const { return GetGameObject().GetComponent<EventSystem>(); }

}  // namespace Engine
