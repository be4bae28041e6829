#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"
#include "game/services/equipment/ComponentsService.h"
#include "game/services/equipment/InventoryHelperService.h"
#include "game/simulation/effects/BallStandController.h"
#include "platform/engine/Ref.h"

namespace Game {

// Puts ball models on the arena's stand: every slot of a type from the lobby's equipped set,
// or one side each from a match's two players; a ball equipped in the lobby shows at once. The
// stand belongs to the arena scene and goes with it, so the system looks the newest one up
// whenever its own is gone.
class PropsBallsSpawnReactSystem final : public Dalvo::ReactiveSystem<PropsBallsSpawnEvent>,
                                         public Dalvo::IInitializeSystem,
                                         public Dalvo::ITearDownSystem {
public:
    using Dalvo::ReactiveSystem<PropsBallsSpawnEvent>::Execute;

    PropsBallsSpawnReactSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer);

    // Takes the equipment catalogue, the equip notifications and the gameplay configuration
    // (where the ball models lie) from the global context.
    void Initialize() override;
    void TearDown() override;

    // Every slot of each named ball's type.
    void SpawnBalls(const std::vector<std::string>& ballNames);
    // Slot 0 of each named ball's type for the player's side, slot 1 for the opponent's.
    void SpawnBalls(bool onlyPlayerBalls, const std::vector<std::string>& ballNames);

protected:
    // Only the last event of a pass counts: a newer fill replaces what an older one would show.
    void Execute(Events& events) override;

private:
    void Spawn(const std::vector<std::string>& ballNames, int side);
    void CheckForNewStandController();
    void OnComponentChange(const std::shared_ptr<ComponentData>& component, int slot);

    Dalvo::IDIContainer* diContainer_;
    ::Engine::Ref<BallStandController> ballStandController;
    std::shared_ptr<ComponentsService> componentsService;
    std::shared_ptr<GameplayConfigsProviderService> gameplayConfigs_;
    Halvoran::ScopedSubscription componentEquipped_;
};

}  // namespace Game
