#include "game/match/systems/InitializeGameplayBallDataSystem.h"

#include <memory>

#include "game/match/systems/GameplayReleaseData.h"
#include "game/simulation/events/SimulationEvents.h"

namespace Game {

// The ball's record and the turn's release record, which the throw phase fills.
void InitializeGameplayBallDataSystem::Initialize() {
    RegisterInMatch(std::make_shared<GameplayBallData>());
    RegisterInMatch(std::make_shared<GameplayReleaseData>());
}

}  // namespace Game
