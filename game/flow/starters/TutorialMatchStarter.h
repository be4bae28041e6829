#pragma once

#include <cstddef>
#include <memory>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"

namespace Halvoran::GameBackend {
class IInventoryService;
class IUserDataService;
}  // namespace Halvoran::GameBackend

namespace Game {

class ComponentsService;
class GameModesConfigProviderService;

// What both tutorial match starts do: the player in the own equipment against the training
// opponent, on an arena of the Tutorial mode's first stake, the player throwing first.
class TutorialMatchStarter {
public:
    explicit TutorialMatchStarter(Dalvo::IDIContainer* container) : diContainer_(container) {}

    // Takes the services from the global context.
    void Initialize();

    // Registers the start record and fires the start request on that arena of the stake's
    // available arenas, the opponent wearing the equipment of that venue. Nothing starts, with
    // an error line naming the requester, when the mode has no stake or the stake no such arena.
    void Start(Dalvo::IEventBus* eventBus, std::size_t arenaIndex, int opponentEquipmentVenue,
               const char* requester) const;

private:
    void PreparePlayersDataForGame(int opponentEquipmentVenue) const;

    Dalvo::IDIContainer* diContainer_;
    std::shared_ptr<GameModesConfigProviderService> gameModesService_;
    std::shared_ptr<Halvoran::GameBackend::IUserDataService> userDataService_;
    std::shared_ptr<Halvoran::GameBackend::IInventoryService> inventoryService_;
    std::shared_ptr<ComponentsService> componentsService_;
};

}  // namespace Game
