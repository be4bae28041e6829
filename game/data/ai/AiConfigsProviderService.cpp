/*
 * Answers the match's questions from the configuration node, which is looked up again on each
 * call; no result is kept here. A missing node still gives an answer: no plan, a chance of 0 or
 * default limits.
 */
#include "game/data/ai/AiConfigsProviderService.h"

#include <cstddef>

#include "framework/logging/Log.h"
#include "platform/engine/Random.h"

namespace Game {

std::shared_ptr<AiForcedThrows> AiConfigsProviderService::GetPredefinedAiThrowData(int arenaNo, int matchNo,
                                                                                 int loseOrDrawsStreaks) const {
    const auto& config = aiConfig();
    if (!config) return nullptr;
    for (const auto& arena : config->forcedAiThrowTypes) {
        if (arena.arenaNo != arenaNo) continue;
        // The plan is copied, so the caller's object shares nothing with the node.
        for (const auto& plan : arena.throwTypesPerMatch)
            if (plan.matchNo == matchNo) return std::make_shared<AiForcedThrows>(plan);
        // The first entry for the venue decides. Even an empty plan list there shuts out the
        // streak plan.
        return nullptr;
    }
    const float chance = GetLoseStreakChance(loseOrDrawsStreaks);
    // Returns before the draw, so no random number is used up.
    if (chance <= 0.0F) return nullptr;
    // A certain chance must not lose to a draw of exactly 1.
    if (chance >= 1.0F || ::Engine::Random::Value() < chance)
        return std::make_shared<AiForcedThrows>(config->forcedThrowsLoseStreaks);
    return nullptr;
}

float AiConfigsProviderService::GetLoseStreakChance(int loseOrDrawsStreaks) const {
    const auto& config = aiConfig();
    if (!config) return 0.0F;
    const auto& chances = config->forcedThrowsLoseStreaksChances;
    // Walks backwards and relies on ascending thresholds: with 3, 5 and 8, a streak of 6 fails 8
    // and takes the chance of 5.
    for (std::size_t i = chances.size(); i-- > 0;)
        if (chances[i].streaksThreshold <= loseOrDrawsStreaks) return chances[i].chances;
    return 0.0F;
}

AiThrowType AiConfigsProviderService::GetAiThrowTypeForRound(const AiForcedThrows* aiForcedThrows, int roundNo,
                                                             int turnNo) {
    if (!aiForcedThrows) return AiThrowType::RANDOM;
    const auto& rounds = aiForcedThrows->throwTypesPerRound;
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (roundNo < 0 || roundNo >= static_cast<int>(rounds.size())) return AiThrowType::FORCED_MID;
    const auto& turns = rounds[static_cast<std::size_t>(roundNo)].throwTypesPerTurn;
    if (turnNo < 0 || turnNo >= static_cast<int>(turns.size())) return AiThrowType::FORCED_MID;
    return turns[static_cast<std::size_t>(turnNo)];
}

AiParamsPerArena AiConfigsProviderService::GetAiParams(int arenaID) const {
    const auto& config = aiConfig();
    if (!config || config->aiParams.empty()) {
        Halvoran::Log::Error("AiConfigsProviderService: aiGameplayConfig has no aiParams; the opponent throws with "
                             "the default limits.");
        return {};
    }
    for (const auto& params : config->aiParams)
        if (params.arenaID == arenaID) return params;
    // The list is known to be non-empty here, as front() requires.
    return config->aiParams.front();
}

}  // namespace Game
