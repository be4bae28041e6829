/*
 * Loads the game modes configuration when the service initializes; shutting down releases nothing,
 * so config_ stays set.
 */
#include "game/shared/modes/GameModesConfigProviderService.h"

#include "game/shared/config/GameConfigNodes.h"

namespace Game {

void GameModesConfigProviderService::OnInitialize() { config_ = ReadConfigNode<GameModesConfig>(explicitConfig_); }

void GameModesConfigProviderService::OnDeinitialize() {}

}  // namespace Game
