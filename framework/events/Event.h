#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "framework/events/EventAction.h"

namespace Halvoran::Events {

// A list of actions wired in content. Actions run in list order; a failure of one ends the
// run there and reaches the caller. An action may change the list while it runs: the walk goes
// by index, so the change is seen from the next action on.
template <typename Action>
class EventBase {
public:
    virtual ~EventBase() = default;

    std::vector<Action> actions;

    virtual void Initialize() {
        for (std::size_t i = 0; i < actions.size(); ++i) actions[i].Initialize();
    }
};

template <typename... T>
class Event;

// The plain event: its actions take no value at execution.
template <>
class Event<> : public EventBase<EventAction<>> {
public:
    void Execute() const {
        for (std::size_t i = 0; i < actions.size(); ++i) actions[i].Execute();
    }
};

// An event that hands a value to its EventDefined actions. Initialize makes a generic copy of
// every plain action and initializes those; the plain actions stay as they are.
template <typename T>
class Event<T> : public Event<> {
public:
    std::vector<EventAction<T>> genericActions;

    void Initialize() override {
        genericActions.clear();
        for (std::size_t i = 0; i < actions.size(); ++i) {
            genericActions.emplace_back(actions[i]);
            genericActions.back().Initialize();
        }
    }

    using Event<>::Execute;
    void Execute(T parameter) {
        for (std::size_t i = 0; i < genericActions.size(); ++i) genericActions[i].Execute(parameter);
    }
};

}  // namespace Halvoran::Events
