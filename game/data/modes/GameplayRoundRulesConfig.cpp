/*
 * Finds round records by name and checks the numbers of the base rounds. The three look-ups share
 * one linear search and return pointers into the config's own vectors, so a pointer is good only
 * until its vector changes or the config is destroyed.
 */
#include "game/data/modes/GameplayRoundRulesConfig.h"

#include "framework/config/ConfigProblems.h"

namespace Game {

namespace {

template <typename T>
const T* FirstNamed(const std::vector<T>& entries, std::string_view name) {
    // With two entries of the same name the earlier one wins and the later one can't be reached by
    // name.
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


void GameplayRoundRulesConfig::CollectProblems(std::vector<std::string>& problems) const {
    using Halvoran::Config::ConfigProblems;
    ConfigProblems check(Key(), problems);
    for (std::size_t i = 0; i < roundBaseConfigurationDatas.size(); ++i) {
        const auto& round = roundBaseConfigurationDatas[i];
        // The mass counts only when it is forced, so the default 0 raises no problem while
        // ForcePinMass is off.
        if (round.ForcePinMass)
            check.RequireAbove(ConfigProblems::Item("roundBaseConfigurationDatas", i, "ForcedPinMass"), round.ForcedPinMass, 0.0F);
        check.RequireAtLeast(ConfigProblems::Item("roundBaseConfigurationDatas", i, "ThrowWaitTime"), round.ThrowWaitTime, 0.0F);
    }
}

}  // namespace Game
