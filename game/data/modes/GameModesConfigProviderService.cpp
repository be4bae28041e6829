#include "game/data/modes/GameModesConfigProviderService.h"

#include "game/data/config/GameConfigNodes.h"

namespace Game {

void GameModesConfigProviderService::OnInitialize() { config_ = ReadConfigNode<GameModesConfig>(explicitConfig_); }

void GameModesConfigProviderService::OnDeinitialize() {}

}  // namespace Game
