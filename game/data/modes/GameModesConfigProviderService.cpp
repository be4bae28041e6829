#include "game/data/modes/GameModesConfigProviderService.h"

#include "game/data/config/GameConfigNodes.h"

namespace Game {

void GameModesConfigProviderService::OnInitialize() { config_ = ReadConfigNode<GameModesConfig>(environment_.config); }

void GameModesConfigProviderService::OnDeinitialize() {}

}  // namespace Game
