#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/Config.h"
#include "framework/services/CoreService.h"
#include "game/data/modes/GameModesConfig.h"
#include "game/data/modes/GameplayRoundRulesConfig.h"

namespace Game {

// Reads the game modes and the round rules once, at initialization, and answers the lookups of
// the match set-up, the match loop and the screens on them.
class GameModesConfigProviderService : public Halvoran::CoreService {
public:
    // Where the service finds its configuration, read when it is initialized.
    struct Environment {
        // None: the nodes' defaults.
        std::shared_ptr<Halvoran::Config::Config> config;
    };

    explicit GameModesConfigProviderService(Environment environment) : environment_(std::move(environment)) {}

    // The nodes read at initialization: default ones before it. Deinitialization drops the
    // game modes (none then) and keeps the round rules.
    const std::shared_ptr<GameModesConfig>& Config() const { return config_; }
    const std::shared_ptr<GameplayRoundRulesConfig>& GameRoundRulesConfig() const { return gameRoundRulesConfig_; }

    // None when the mode is not configured or the modes are dropped.
    const GameMode* GetGameMode(GameModeNames modeName) const;
    // Empty once the modes are dropped.
    std::string GameVersion() const;

    const RoundRulesData* GetRoundRulesData(std::string_view name) const;
    const GameRoundBaseConfigData* GetRoundBaseConfigurationData(std::string_view name) const;
    const GameRoundScoringConfigData* GetRoundScoringConfigurationData(std::string_view name) const;

    // How many of the rounds are base rounds and how many tie-breakers, by their base rules; a
    // round whose base rules are not configured counts as neither.
    std::size_t GetGameModeBaseRoundCount(const std::vector<RoundRulesData>& roundRulesData) const;
    std::size_t GetGameModeTieBreakerRoundCount(const std::vector<RoundRulesData>& roundRulesData) const;

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    std::size_t CountRounds(const std::vector<RoundRulesData>& roundRulesData, bool tieBreakers) const;

    Environment environment_;
    std::shared_ptr<GameModesConfig> config_ = std::make_shared<GameModesConfig>();
    std::shared_ptr<GameplayRoundRulesConfig> gameRoundRulesConfig_ = std::make_shared<GameplayRoundRulesConfig>();
};

}  // namespace Game
