#pragma once

#include <memory>
#include <string>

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

// A match of two players sharing the device: both sides are the local player in the own
// equipment, neither played by the computer, on the asked arena.
class LocalCoopStartHandlerSystem final : public Dalvo::ReactiveSystem<LocalCoopStartEvent>,
                                          public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<LocalCoopStartEvent>::Execute;

    LocalCoopStartHandlerSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* container);

    // Takes the services from the global context.
    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    void StartLocalCoop(const std::string& arenaId);
    void PreparePlayersDataForGame();
    Halvoran::GameBackend::MatchUserData GetLocalMatchUserData() const;

    Dalvo::IDIContainer* diContainer_;
    std::shared_ptr<Halvoran::GameBackend::IUserDataService> userDataService_;
    std::shared_ptr<Halvoran::GameBackend::IInventoryService> inventoryService_;
};

}  // namespace Game
