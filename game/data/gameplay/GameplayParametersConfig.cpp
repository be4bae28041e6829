#include "game/data/gameplay/GameplayParametersConfig.h"

namespace Game {

void GameplayParametersConfig::OnDeserialization(const void* sender) {
    ConfigNode::OnDeserialization(sender);
    CacheFields();
}

void GameplayParametersConfig::OnContentExternallyUpdated() {
    ConfigNode::OnContentExternallyUpdated();
    CacheFields();
}

void GameplayParametersConfig::CacheFields() { CachedPowerToSpeedMultMinMax = PowerToSpeedMultMinMax; }

}  // namespace Game
