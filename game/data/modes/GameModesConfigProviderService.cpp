/*
 * Holds the game modes and round rules nodes and passes lookups on to them. Both are replaced at
 * initialization, but only the modes are dropped at deinitialization, which is why only the mode
 * lookups test for null.
 */
#include "game/data/modes/GameModesConfigProviderService.h"

#include "game/data/config/GameConfigNodes.h"

namespace Game {

void GameModesConfigProviderService::OnInitialize() {
    config_ = ReadConfigNode<GameModesConfig>(environment_.config);
    gameRoundRulesConfig_ = ReadConfigNode<GameplayRoundRulesConfig>(environment_.config);
}

// Pointers handed out by GetGameMode outlive this call only while another holder shares the node.
void GameModesConfigProviderService::OnDeinitialize() { config_.reset(); }

const GameMode* GameModesConfigProviderService::GetGameMode(GameModeNames modeName) const {
    return config_ ? config_->GetGameMode(modeName) : nullptr;
}

std::string GameModesConfigProviderService::GameVersion() const { return config_ ? config_->GameVersion : std::string(); }

const RoundRulesData* GameModesConfigProviderService::GetRoundRulesData(std::string_view name) const {
    // No null test here: the member starts as a default node and deinitialization leaves it in
    // place.
    return gameRoundRulesConfig_->GetRoundRulesData(name);
}

const GameRoundBaseConfigData* GameModesConfigProviderService::GetRoundBaseConfigurationData(
    std::string_view name) const {
    return gameRoundRulesConfig_->GetRoundBaseConfigurationData(name);
}

const GameRoundScoringConfigData* GameModesConfigProviderService::GetRoundScoringConfigurationData(
    std::string_view name) const {
    return gameRoundRulesConfig_->GetRoundScoringConfigurationData(name);
}

std::size_t GameModesConfigProviderService::GetGameModeBaseRoundCount(
    const std::vector<RoundRulesData>& roundRulesData) const {
    return CountRounds(roundRulesData, false);
}

std::size_t GameModesConfigProviderService::GetGameModeTieBreakerRoundCount(
    const std::vector<RoundRulesData>& roundRulesData) const {
    return CountRounds(roundRulesData, true);
}

std::size_t GameModesConfigProviderService::CountRounds(const std::vector<RoundRulesData>& roundRulesData,
                                                        bool tieBreakers) const {
    std::size_t count = 0;
    for (const auto& round : roundRulesData) {
        const auto* base = GetRoundBaseConfigurationData(round.BaseRoundConfigurationName);
        // Rounds whose base rules are not found are skipped for both kinds, so the two counts can
        // add up to less than the list: one base round, one tie-breaker and one unknown name give
        // 1 and 1.
        if (base && base->IsTieBreaker == tieBreakers) ++count;
    }
    return count;
}

}  // namespace Game
