#pragma once

#include <vector>

#include "game/data/config/ConfigNodeProviderService.h"
#include "game/services/avatars/AvatarsConfig.h"

namespace Game {

// Node "AvatarsConfig", read once at initialization for every screen that shows a player.
class AvatarsConfigProviderService : public ConfigNodeProviderService<AvatarsConfig> {
public:
    using ConfigNodeProviderService::ConfigNodeProviderService;

    const std::shared_ptr<AvatarsConfig>& avatarsConfig() const { return Config(); }
    // The available entries; none before initialization.
    std::vector<AvatarItem> Avatars() const { return Config() ? Config()->Avatars() : std::vector<AvatarItem>{}; }
};

}  // namespace Game
