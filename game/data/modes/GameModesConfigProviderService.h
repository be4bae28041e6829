#pragma once

#include <memory>

#include "framework/config/Config.h"
#include "framework/services/CoreService.h"
#include "game/data/modes/GameModesConfig.h"

namespace Game {

// Holds the game-modes configuration for the services that pick modes and arenas.
class GameModesConfigProviderService : public Halvoran::CoreService {
public:
    // Where the service finds its configuration, read when it is initialized.
    struct Environment {
        // Empty: Core::Config().
        std::shared_ptr<Halvoran::Config::Config> config;
    };

    explicit GameModesConfigProviderService(Environment environment = {}) : environment_(std::move(environment)) {}

    // The node read at initialization; a default one before and without a configuration.
    const std::shared_ptr<GameModesConfig>& Config() const { return config_; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    Environment environment_;
    std::shared_ptr<GameModesConfig> config_ = std::make_shared<GameModesConfig>();
};

}  // namespace Game
