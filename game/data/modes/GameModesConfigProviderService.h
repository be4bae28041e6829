#pragma once

#include <memory>

#include "framework/config/Config.h"
#include "framework/services/CoreService.h"
#include "game/data/modes/GameModesConfig.h"

namespace Game {

// Holds the game-modes configuration for the services that pick modes and arenas.
class GameModesConfigProviderService : public Halvoran::CoreService {
public:
    // Reads Core's configuration when initialized.
    GameModesConfigProviderService() = default;
    // Reads the given configuration (empty: Core's).
    explicit GameModesConfigProviderService(std::shared_ptr<Halvoran::Config::Config> config)
        : explicitConfig_(std::move(config)) {}

    // The node read at initialization; a default one before and without a configuration.
    const std::shared_ptr<GameModesConfig>& Config() const { return config_; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    std::shared_ptr<Halvoran::Config::Config> explicitConfig_;
    std::shared_ptr<GameModesConfig> config_ = std::make_shared<GameModesConfig>();
};

}  // namespace Game
