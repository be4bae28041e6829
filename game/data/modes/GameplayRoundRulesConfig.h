#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"
#include "game/data/gameplay/GameplayBallsConfig.h"

namespace Game {

// A named round: its base rules joined with its scoring, both by name.
struct RoundRulesData {
    std::string Name;
    std::string BaseRoundConfigurationName;
    std::string ScoringRoundConfigurationName;

    HALVORAN_FIELDS(RoundRulesData) {
        HALVORAN_FIELD(Name);
        HALVORAN_FIELD(BaseRoundConfigurationName);
        HALVORAN_FIELD(ScoringRoundConfigurationName);
    }
};

// How a round is played.
struct GameRoundBaseConfigData {
    std::string Name;
    // Played only after a draw, and counted apart from the base rounds.
    bool IsTieBreaker = false;
    bool ForceBall = false;
    BowlingBallType ForcedBallType = BowlingBallType::HEAVY;
    bool ForcePinMass = false;
    float ForcedPinMass = 0.0F;
    std::int32_t TurnsCount = 0;
    // Seconds a player has for a throw; the whole seconds left also score.
    float ThrowWaitTime = 30.0F;
    bool AdditionalThrowsInLastRound = true;
    // A named generic layout wins over a random one; with neither the pins keep the match's layout.
    std::string ForcedGenericLayoutName;
    bool RandomGenericLayout = false;

    HALVORAN_FIELDS(GameRoundBaseConfigData) {
        HALVORAN_FIELD(Name);
        HALVORAN_FIELD(IsTieBreaker);
        HALVORAN_FIELD(ForceBall);
        HALVORAN_FIELD(ForcedBallType);
        HALVORAN_FIELD(ForcePinMass);
        HALVORAN_FIELD(ForcedPinMass);
        HALVORAN_FIELD(TurnsCount);
        HALVORAN_FIELD(ThrowWaitTime);
        HALVORAN_FIELD(AdditionalThrowsInLastRound);
        HALVORAN_FIELD(ForcedGenericLayoutName);
        HALVORAN_FIELD(RandomGenericLayout);
    }
};

// How a round scores.
struct GameRoundScoringConfigData {
    std::string Name;
    std::int32_t PointsForOnePin = 1;
    std::int32_t PointsForSpecialPin = 10;
    std::int32_t PointsForRemainingTime = 0;
    // A level end is decided by the time of the last throw instead of a tie-break.
    bool WhoThrewFirstRuleWhenDraw = false;

    HALVORAN_FIELDS(GameRoundScoringConfigData) {
        HALVORAN_FIELD(Name);
        HALVORAN_FIELD(PointsForOnePin);
        HALVORAN_FIELD(PointsForSpecialPin);
        HALVORAN_FIELD(PointsForRemainingTime);
        HALVORAN_FIELD(WhoThrewFirstRuleWhenDraw);
    }
};

// Node "RoundRulesConfig": the named rounds and their base and scoring rules.
class GameplayRoundRulesConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "RoundRulesConfig";

    GameplayRoundRulesConfig() : ConfigNode("Gameplay Round Rules Config") {}
    std::string Key() const override { return ConfigKey; }
    // A forced pin mass goes to Bullet as it is; wait times count down.
    void CollectProblems(std::vector<std::string>& problems) const override;

    // The first entry of that exact name; none when there is none.
    const RoundRulesData* GetRoundRulesData(std::string_view name) const;
    const GameRoundBaseConfigData* GetRoundBaseConfigurationData(std::string_view name) const;
    const GameRoundScoringConfigData* GetRoundScoringConfigurationData(std::string_view name) const;

    std::vector<RoundRulesData> roundRulesList;
    std::vector<GameRoundBaseConfigData> roundBaseConfigurationDatas;
    std::vector<GameRoundScoringConfigData> roundScoringConfigurationDatas;

    HALVORAN_FIELDS(GameplayRoundRulesConfig) {
        HALVORAN_FIELD(roundRulesList);
        HALVORAN_FIELD(roundBaseConfigurationDatas);
        HALVORAN_FIELD(roundScoringConfigurationDatas);
    }
};

}  // namespace Game
