#pragma once

#include <memory>

#include "game/data/events/ProjectEvents.h"
#include "game/framework/bus/EventCollector.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"

namespace Game {

// Drops the stored events that their consumers marked destroyed, once per pass.
class ProjectEventsDestroySystem final : public Dalvo::IInitializeSystem, public Dalvo::IExecuteSystem {
public:
    ProjectEventsDestroySystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer);

    // Takes the bus's collector from the global context.
    void Initialize() override;
    void Execute() override;

private:
    Dalvo::IDIContainer* diContainer_;
    std::shared_ptr<Dalvo::EventCollector> eventCollector_;
};

// Marks every StateLoadedEvent destroyed once the systems before it in the pass have seen it.
class DestroyStateLoadedEventSystem final : public Dalvo::DestroyEventsSystem<StateLoadedEvent> {
public:
    using Dalvo::DestroyEventsSystem<StateLoadedEvent>::DestroyEventsSystem;
};

}  // namespace Game
