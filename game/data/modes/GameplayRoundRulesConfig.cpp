#include "game/data/modes/GameplayRoundRulesConfig.h"

namespace Game {

namespace {

template <typename T>
const T* FirstNamed(const std::vector<T>& entries, std::string_view name) {
    for (const auto& entry : entries)
        if (entry.Name == name) return &entry;
    return nullptr;
}

}  // namespace

const RoundRulesData* GameplayRoundRulesConfig::GetRoundRulesData(std::string_view name) const {
    return FirstNamed(roundRulesList, name);
}

const GameRoundBaseConfigData* GameplayRoundRulesConfig::GetRoundBaseConfigurationData(std::string_view name) const {
    return FirstNamed(roundBaseConfigurationDatas, name);
}

const GameRoundScoringConfigData* GameplayRoundRulesConfig::GetRoundScoringConfigurationData(
    std::string_view name) const {
    return FirstNamed(roundScoringConfigurationDatas, name);
}

}  // namespace Game
