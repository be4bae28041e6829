#pragma once

#include "game/data/gameplay/CameraShakeConfig.h"
#include "game/data/config/ConfigNodeProviderService.h"

namespace Game {

// Node "CameraShakeConfig" for the match camera's shake systems.
class CameraShakeConfigProviderService : public ConfigNodeProviderService<CameraShakeConfig> {
public:
    using ConfigNodeProviderService::ConfigNodeProviderService;
};

}  // namespace Game
