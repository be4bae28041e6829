#pragma once

#include <vector>

#include "framework/reflection/FieldList.h"
#include "game/data/modes/GameplayRoundRulesConfig.h"

namespace Game {

// The match's round rules: the entries named by its stake, and the configurations of the entry
// in force, replaced at every new entry.
struct GameplayRoundRulesConfigData {
    GameRoundBaseConfigData CurrentRoundBaseConfigData;
    GameRoundScoringConfigData CurrentRoundScoringConfigData;
    std::vector<RoundRulesData> RoundRulesDataList;

    HALVORAN_FIELDS(GameplayRoundRulesConfigData) {
        HALVORAN_FIELD(CurrentRoundBaseConfigData);
        HALVORAN_FIELD(CurrentRoundScoringConfigData);
        HALVORAN_FIELD(RoundRulesDataList);
    }
};

}  // namespace Game
