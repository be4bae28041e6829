/*
 * Works out which round rules the match plays and stores them as one record in the match's
 * context. PerformStep gathers the start request, the current venue and the tie-breaker switch,
 * RoundNames turns them into a list of names, and BuildRoundRules looks those names up. The
 * context holder and the game modes must already be registered, or no record is stored. Other gaps
 * fall back to a default, so the match can still go on.
 */
#include "game/flow/transitions/InitializeGameplayConfigurationDataLoaderCommand.h"

#include "backend/matchmaking/IMatchmakingService.h"
#include "base/text/Format.h"
#include "framework/logging/Log.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/framework/bus/EventCollector.h"

namespace Game {

// The returned list is never empty: the forced switch gives ten names, and a mode without stakes
// or a stake without names gives the single fallback name. The switch is tested first, so it works
// even for a mode that has no stakes.
std::vector<std::string> InitializeGameplayConfigurationDataLoaderCommand::RoundNames(const GameMode& mode, int venue,
                                                                                       bool forcedAllTieBreakers) {
    if (forcedAllTieBreakers) return std::vector<std::string>(ForcedTieBreakerRounds, ForcedTieBreakerRoundName);
    std::vector<std::string> names;
    if (mode.Stakes.empty()) {
        Halvoran::Log::Error(Halvoran::Text::FormatWith("InitializeGameplayConfigurationDataLoaderCommand: the game mode {0} has no "
                                              "stakes; the match plays one \"{1}\".",
                                              static_cast<int>(mode.GameModeName), FallbackRoundName));
        names.emplace_back(FallbackRoundName);
        return names;
    }
    // Only Standard follows the venue: venue 2 picks stake 2, while another mode at venue 2 picks
    // stake 0. The test for a positive venue also keeps a negative one from turning into a huge
    // index in the cast.
    std::size_t index = mode.GameModeName == GameModeNames::Standard && venue > 0 ? static_cast<std::size_t>(venue) : 0;
    if (index >= mode.Stakes.size()) {
        Halvoran::Log::Error(Halvoran::Text::FormatWith("InitializeGameplayConfigurationDataLoaderCommand: venue {0} is past the {1} "
                                              "stakes of its game mode; the match plays the last stake.",
                                              venue, mode.Stakes.size()));
        // With 5 stakes, venue 7 becomes index 4. The subtraction can't wrap, because an empty
        // stake list has already returned above.
        index = mode.Stakes.size() - 1;
    }
    // A copy, so adding the fallback name below leaves the mode's configuration as it was.
    names = mode.Stakes[index].RoundRulesDataNameList;
    if (names.empty()) {
        Halvoran::Log::Error(Halvoran::Text::FormatWith("InitializeGameplayConfigurationDataLoaderCommand: stake {0} names no round "
                                              "rules; the match plays one \"{1}\".",
                                              index, FallbackRoundName));
        names.emplace_back(FallbackRoundName);
    }
    return names;
}

// Keeps the order and the repeats of the names, so ten equal names give ten entries. A name
// without rules is logged and skipped, which makes the list shorter than the names.
GameplayRoundRulesConfigData InitializeGameplayConfigurationDataLoaderCommand::BuildRoundRules(
    const GameModesConfigProviderService& gameModes, const std::vector<std::string>& names) {
    GameplayRoundRulesConfigData record;
    for (const auto& name : names) {
        if (const auto* rules = gameModes.GetRoundRulesData(name)) {
            record.RoundRulesDataList.push_back(*rules);
        } else {
            Halvoran::Log::Error("InitializeGameplayConfigurationDataLoaderCommand: no round rules are named \"" + name +
                                 "\"; the match plays without them.");
        }
    }
    // Nothing was found, so there is no first entry to read and the current-round data keeps its
    // defaults.
    if (record.RoundRulesDataList.empty()) return record;
    const auto& first = record.RoundRulesDataList.front();
    // The current round starts as the first rules that were found, which need not belong to the
    // first name. A base or scoring name that isn't found leaves the default data in place.
    if (const auto* base = gameModes.GetRoundBaseConfigurationData(first.BaseRoundConfigurationName))
        record.CurrentRoundBaseConfigData = *base;
    if (const auto* scoring = gameModes.GetRoundScoringConfigurationData(first.ScoringRoundConfigurationName))
        record.CurrentRoundScoringConfigData = *scoring;
    return record;
}

void InitializeGameplayConfigurationDataLoaderCommand::PerformStep() {
    if (!diContainer_) return;
    const auto contextsHolder = diContainer_->GetReference<GameplayContextsHolder>();
    const auto gameModes = diContainer_->GetReference<GameModesConfigProviderService>();
    if (!contextsHolder || !gameModes) {
        Halvoran::Log::Error("InitializeGameplayConfigurationDataLoaderCommand: there is no match context or no game "
                             "modes; the match has no round rules.");
        return;
    }
    // The request is only read here; the last loading step marks it destroyed, so it has to stay
    // stored until then.
    std::shared_ptr<StartGameRequestEvent> request;
    if (const auto collector = diContainer_->GetReference<Dalvo::EventCollector>())
        request = collector->GetFirstEventWithType<StartGameRequestEvent>();
    if (!request) {
        Halvoran::Log::Error("InitializeGameplayConfigurationDataLoaderCommand: no start request is stored; the match "
                             "plays a practice match's rules.");
        request = std::make_shared<StartGameRequestEvent>();
    }
    // Stays 0, the first stake, when there is no matchmaking service or no current venue.
    int venue = 0;
    if (const auto matchmaking = diContainer_->GetReference<Halvoran::GameBackend::IMatchmakingService>())
        if (const auto* current = matchmaking->GetCurrentVenue()) venue = current->venueId;
    const auto configs = diContainer_->GetReference<GameplayConfigsProviderService>();
    const bool forced = configs && configs->forcedAllStandardTieBreakerRound;

    // Registered even when the mode is unknown, so readers then find a record with an empty rules
    // list.
    auto record = std::make_shared<GameplayRoundRulesConfigData>();
    if (const auto* mode = gameModes->GetGameMode(request->gameModeName)) {
        *record = BuildRoundRules(*gameModes, RoundNames(*mode, venue, forced));
    } else {
        Halvoran::Log::Error(Halvoran::Text::FormatWith("InitializeGameplayConfigurationDataLoaderCommand: no game mode {0}.",
                                              static_cast<int>(request->gameModeName)));
    }
    diContainer_->Register(record, contextsHolder->GameContext);
}

}  // namespace Game
