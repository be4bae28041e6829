#pragma once

#include <cstddef>
#include <memory>

#include "backend/records/UserData.h"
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
class GameModesConfigProviderService;

// The "Accuracy" tutorial match: the player in the own equipment against the training opponent,
// always on the second arena of the tutorial's stake, whatever arena the request names.
class AccuracyTutorialMatchStartHandlerSystem final
    : public Dalvo::ReactiveSystem<AccuracyTutorialMatchStartEvent>,
      public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<AccuracyTutorialMatchStartEvent>::Execute;

    // The arena of the tutorial's first stake the accuracy tutorial is played on.
    static constexpr std::size_t TutorialArenaIndex = 1;
    // The venue whose equipment the training opponent wears.
    static constexpr int OpponentEquipmentVenue = 1;

    AccuracyTutorialMatchStartHandlerSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* container);

    // Takes the services from the global context.
    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    void StartTutorial();
    void PreparePlayersDataForGame();
    Halvoran::GameBackend::MatchUserData GetLocalMatchUserData() const;
    static Halvoran::GameBackend::MatchUserData GetTrainingBotMatchUserData();

    Dalvo::IDIContainer* diContainer_;
    std::shared_ptr<GameModesConfigProviderService> gameModesService_;
    std::shared_ptr<Halvoran::GameBackend::IUserDataService> userDataService_;
    std::shared_ptr<Halvoran::GameBackend::IInventoryService> inventoryService_;
    std::shared_ptr<ComponentsService> componentsService_;
};

}  // namespace Game
