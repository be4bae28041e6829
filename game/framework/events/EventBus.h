#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Game {

// Base of the project's events. A reactive system that has handled an event marks it destroyed,
// and the bus lets go of it.
class ProjectEvent {
public:
    virtual ~ProjectEvent() = default;
    bool IsDestroyed() const { return isDestroyed_; }
    void MarkDestroyed() { isDestroyed_ = true; }

private:
    bool isDestroyed_ = false;
};

// The bus through which game code hands events to the reactive systems of their type. Posting
// never runs a system: the systems gather what was posted when they run, once per frame, so a
// burst of requests in one frame is answered once. Main thread only.
class IEventBus {
public:
    virtual ~IEventBus() = default;

    // Posts a new event of type T with its default fields and returns it.
    template <typename T>
    std::shared_ptr<T> Fire() {
        auto event = std::make_shared<T>();
        Post(event);
        return event;
    }

    template <typename T>
    void Post(std::shared_ptr<T> event) {
        static_assert(std::is_base_of_v<ProjectEvent, T>, "project events derive from ProjectEvent");
        if (event) PostEvent(typeid(T), std::move(event));
    }

    // The posted events of type T that no system has destroyed yet, in posting order.
    template <typename T>
    std::vector<std::shared_ptr<T>> Gather() {
        std::vector<std::shared_ptr<T>> typed;
        for (auto& event : LiveEvents(typeid(T))) typed.push_back(std::static_pointer_cast<T>(event));
        return typed;
    }

protected:
    virtual void PostEvent(std::type_index type, std::shared_ptr<ProjectEvent> event) = 0;
    // Drops the destroyed events of the type, then returns the others.
    virtual std::vector<std::shared_ptr<ProjectEvent>> LiveEvents(std::type_index type) = 0;
};

// The game's one event bus.
class ProjectEventBus : public IEventBus {
protected:
    void PostEvent(std::type_index type, std::shared_ptr<ProjectEvent> event) override;
    std::vector<std::shared_ptr<ProjectEvent>> LiveEvents(std::type_index type) override;

private:
    std::unordered_map<std::type_index, std::vector<std::shared_ptr<ProjectEvent>>> events_;
};

// The process-wide instance of a bus type. It outlives framework restarts, so a request posted
// while the framework starts again is still answered.
template <typename Bus>
class EventBusSingleton {
public:
    static Bus& Instance() {
        static Bus bus;
        return bus;
    }
};

}  // namespace Game
