#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/systems/ISystems.h"

namespace Dalvo {

// An execute system fed by the bus: from its construction on it gathers every fired T, and on
// its turn in a pass hands all gathered events, oldest first, to Execute(events) at once. An
// event fired while it handles its own waits for its next turn. A derived system overrides
// Execute(std::vector<std::shared_ptr<T>>&) and brings the pass hook into scope with
// `using ReactiveSystem<T>::Execute;`.
template <typename T>
class ReactiveSystem : public virtual IExecuteSystem {
public:
    using Events = std::vector<std::shared_ptr<T>>;

    explicit ReactiveSystem(IEventBus* bus) : eventBus(bus) {
        // The bus may be gone first when the world drops its objects without calling them: the
        // subscription then has nothing to end.
        if (this->eventBus)
            gathering_ = this->eventBus->template Subscribe<T>(
                ListenerKey{this, "ReactiveSystem.Gather"}, [this](const std::shared_ptr<T>& fired) { Gather(fired); });
    }

    ReactiveSystem(const ReactiveSystem&) = delete;
    ReactiveSystem& operator=(const ReactiveSystem&) = delete;

    void Execute() final {
        if (firedEventsList.empty()) return;
        // Handed over once even when the handler throws: the pass ends there, and the next turn
        // starts with what arrived meanwhile.
        struct Handover {
            ReactiveSystem& system;
            ~Handover() {
                system.firedEventsList.clear();
                system.firedEventsList.swap(system.cachedEventsList);
                system.isProcessing = false;
            }
        } handover{*this};
        isProcessing = true;
        Execute(firedEventsList);
    }

protected:
    virtual void Execute(Events& events) = 0;

    IEventBus* eventBus;

private:
    void Gather(const std::shared_ptr<T>& fired) {
        (isProcessing ? cachedEventsList : firedEventsList).push_back(fired);
    }

    Events firedEventsList;
    Events cachedEventsList;
    bool isProcessing = false;
    // Last: it ends before the gathered events go.
    Halvoran::ScopedSubscription gathering_;
};

// Marks every handled event destroyed, so that a stored one leaves the collector at its next
// clean-up.
template <typename Events>
void MarkDestroyed(Events& events) {
    for (auto& handled : events) handled->IsDestroyed = true;
}

class IDIContainer;

// Retires the events of T that no other system consumes.
template <typename T>
class DestroyEventsSystem : public ReactiveSystem<T> {
public:
    using ReactiveSystem<T>::Execute;
    explicit DestroyEventsSystem(IEventBus* bus, IDIContainer* = nullptr) : ReactiveSystem<T>(bus) {}

protected:
    void Execute(typename ReactiveSystem<T>::Events& events) override { MarkDestroyed(events); }
};

// Gathers the events of T and leaves them to their consumers: a watch point of a cascade.
template <typename T>
class WatchEventsSystem : public ReactiveSystem<T> {
public:
    using ReactiveSystem<T>::Execute;
    explicit WatchEventsSystem(IEventBus* bus, IDIContainer* = nullptr) : ReactiveSystem<T>(bus) {}

protected:
    void Execute(typename ReactiveSystem<T>::Events&) override {}
};

}  // namespace Dalvo
