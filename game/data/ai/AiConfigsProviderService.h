#pragma once

#include <memory>

#include "game/data/ai/AiForcedThrows.h"
#include "game/data/ai/AiGameplayConfig.h"
#include "game/data/config/ConfigNodeProviderService.h"

namespace Game {

// Node "aiGameplayConfig" and the three answers the match takes from it: the prescribed plan of
// a new match, the kind of one opponent throw under a plan, and the venue's throw limits.
// Main thread only (the plan's draw uses the engine's generator).
class AiConfigsProviderService : public ConfigNodeProviderService<AiGameplayConfig> {
public:
    using ConfigNodeProviderService::ConfigNodeProviderService;

    const std::shared_ptr<AiGameplayConfig>& aiConfig() const { return Config(); }

    // The venue's own plan for that match number when the venue has plans (none past them,
    // whatever the streak); otherwise the losing-streak plan with the chance of the streak.
    std::shared_ptr<AiForcedThrows> GetPredefinedAiThrowData(int arenaNo, int matchNo, int loseOrDrawsStreaks) const;
    // The chance of the highest threshold the streak reaches; 0 below every threshold.
    float GetLoseStreakChance(int loseOrDrawsStreaks) const;
    // Round and turn count from 0. No plan: RANDOM; past the plan's rounds or turns: FORCED_MID.
    static AiThrowType GetAiThrowTypeForRound(const AiForcedThrows* aiForcedThrows, int roundNo, int turnNo);
    // The venue's entry, else the first; the class defaults (with an error line) when the node
    // has none at all.
    AiParamsPerArena GetAiParams(int arenaID) const;
};

}  // namespace Game
