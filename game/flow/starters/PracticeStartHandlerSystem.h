#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"

namespace Halvoran::GameBackend {
class IInventoryService;
class IUserDataService;
}  // namespace Halvoran::GameBackend

namespace Game {

class ComponentsService;

// A practice match on the asked arena: the player in the own equipment against the training
// opponent, free and unreported. Every request of a pass is started in turn, so the last one's
// record is the one registered.
class PracticeStartHandlerSystem final : public Dalvo::ReactiveSystem<PracticeStartEvent>,
                                         public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<PracticeStartEvent>::Execute;

    PracticeStartHandlerSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* container);

    // Takes the services from the global context.
    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    void StartPractice(const PracticeStartEvent& practiceEvent);

    Dalvo::IDIContainer* diContainer_;
    std::shared_ptr<Halvoran::GameBackend::IUserDataService> userDataService_;
    std::shared_ptr<Halvoran::GameBackend::IInventoryService> inventoryService_;
    std::shared_ptr<ComponentsService> componentsService_;
};

}  // namespace Game
