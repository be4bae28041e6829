#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/modes/GameModesConfig.h"
#include "game/flow/transitions/TransitionImmediateStep.h"

namespace Game {

class GameModesConfigProviderService;

// The match's round rules, from the stake the match is played for: a ranked match plays its
// venue's stake, every other mode its first; the developers' tie-breaker switch makes every
// match ten tie-break rounds. The record goes into the match's context.
class InitializeGameplayConfigurationDataLoaderCommand final : public TransitionImmediateStep {
public:
    static constexpr int ForcedTieBreakerRounds = 10;
    static constexpr const char* ForcedTieBreakerRoundName = "StandardTieBreaker";
    // What a mode without any round-rules name plays, so that the match has its one round.
    static constexpr const char* FallbackRoundName = "StandardRound";

    InitializeGameplayConfigurationDataLoaderCommand(Dalvo::IDIContainer* diContainer, Dalvo::IEventBus* bus)
        : TransitionImmediateStep(diContainer, bus, "initializeGameplay") {}

    void PerformStep() override;

    // The round-rules names of the mode's stake at that venue.
    static std::vector<std::string> RoundNames(const GameMode& mode, int venue, bool forcedAllTieBreakers);
    static GameplayRoundRulesConfigData BuildRoundRules(const GameModesConfigProviderService& gameModes,
                                                        const std::vector<std::string>& names);
};

}  // namespace Game
