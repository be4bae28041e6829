#include "game/match/systems/InitializeGameplayTutorialDataSystem.h"

#include <memory>

#include "game/data/matchstate/GameplayTutorialData.h"

namespace Game {

void InitializeGameplayTutorialDataSystem::Initialize() { RegisterInMatch(std::make_shared<GameplayTutorialData>()); }

}  // namespace Game
