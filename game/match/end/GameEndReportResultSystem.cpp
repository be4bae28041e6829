/*
 * Reacts to the end result of a match by updating the player's saved progress, reporting to the
 * backend and sending analytics. Execute picks the path by game mode: a Standard or LocalPVP match
 * runs the full report, a Skillshot run a short one, and the other modes only have their event
 * consumed. The full report decides result_ once, and the later steps read it from there, so their
 * order matters. The backend's answer comes through a callback and is passed on as a bus event;
 * nothing here waits for it.
 */
#include "game/match/end/GameEndReportResultSystem.h"

#include <cstddef>
#include <string>
#include <vector>

#include "backend/battlepass/IBattlePassService.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/inventory/IInventoryService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "framework/collections/ListExtensions.h"
#include "framework/logging/Log.h"
#include "framework/reflection/EnumDescription.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/match/commands/MatchAnalytics.h"
#include "game/match/end/MatchResult.h"
#include "services/analytics/AnalyticsEventsWrapper.h"
#include "services/analytics/DevToDevAnalyticsService.h"

namespace Game {

// The server's lists may come shorter than the client expects: a missing entry is 0.
using Halvoran::ExtensionMethods;

// Any of these may come back null, so each use checks its own pointer. The exception is
// stateData_: Execute checks it once, and the methods below dereference it freely.
void GameEndReportResultSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    matchData_ = FromMatch<GameplayMatchData>();
    roundRules_ = FromMatch<GameplayRoundRulesConfigData>();
    sessionData_ = FromMatch<ProjectSessionData>();
    arena_ = FromMatch<LoadedArenaDataHolder>();
    userSaveData_ = FromMatch<Services::UserSaveDataService>();
    matchmaking_ = FromMatch<Halvoran::GameBackend::IMatchmakingService>();
    currency_ = FromMatch<Halvoran::GameBackend::ICurrencyService>();
    battlePass_ = FromMatch<Halvoran::GameBackend::IBattlePassService>();
    inventory_ = FromMatch<Halvoran::GameBackend::IInventoryService>();
    analytics_ = FromMatch<AnalyticsEventsWrapper>();
    devToDev_ = FromMatch<DevToDevAnalyticsService>();
}

void GameEndReportResultSystem::Execute(Events& events) {
    for (const auto& event : events) {
        if (!stateData_) break;
        switch (stateData_->gameMode) {
            case GameModeNames::Standard:
            case GameModeNames::LocalPVP:
                // ReportMatch has to run before SendCompletion: it sets result_ and adds this
                // match to the counts that CompletedOn lowers by one.
                ReportMatch();
                SendCompletion();
                break;
            case GameModeNames::Skillshot:
                ReportSkillshot();
                break;
            case GameModeNames::Practice:
            case GameModeNames::FriendlyBattle:
            case GameModeNames::Tutorial:
                break;
        }
        event->IsDestroyed = true;
    }
}

void GameEndReportResultSystem::ReportMatch() {
    result_ = DecideMatchResult(*stateData_, roundRules_.get());
    const bool won = result_ == EloWinner::Player;
    const int arenaId = matchData_ ? matchData_->ArenaId : 0;
    if (userSaveData_) {
        userSaveData_->AddMatchOnArena(arenaId);
        userSaveData_->ReportResultOnArena(arenaId, result_);
        userSaveData_->SetShouldShowTierPositionChangeHud(true);
    }

    SendToBackend();

    // The win's coins are the player's at once; the server grants the same with its answer, and
    // the next login corrects the wallet when the report got lost.
    const int coins = sessionData_ ? sessionData_->CoinsReward : 0;
    // The coins are added to what is still waiting to be shown: with a reward of 50 and 50 already
    // waiting, the value becomes 100. A draw pays nothing, since won is true only for
    // EloWinner::Player.
    if (won && coins > 0) {
        if (userSaveData_ && userSaveData_->SoftCurrencyToShowAfterGame)
            userSaveData_->SoftCurrencyToShowAfterGame->SetValue(userSaveData_->SoftCurrencyToShowAfterGame->Value() + coins);
        if (currency_) currency_->AddCurrencyToLocalState(SoftCurrencyCode, coins, CoinsSource);
    }

    if (userSaveData_) {
        userSaveData_->SetIsLastGameWon(won);
        // A match the search did not find carries no trophies: nothing to show.
        const int trophies = matchData_ && matchData_->matchData
                                 ? ExtensionMethods::ElementAtOrNone(matchData_->matchData->trophies, 0).value_or(0)
                                 : 0;
        // Unlike the coins, the trophies replace the stored value instead of adding to it. The
        // amount is the first entry of the match's trophies list.
        if (won && trophies > 0 && userSaveData_->TrophiesAfterToShowGame)
            userSaveData_->TrophiesAfterToShowGame->SetValue(trophies);
    }

    ReportPassTokens();
    // Requested after the coins, the trophies and the last-game flag have been set, so that the
    // save can include them.
    if (eventBus) eventBus->Fire(std::make_shared<DataSaveAllRequestEvent>(true));
}

void GameEndReportResultSystem::SendToBackend() {
    const std::vector<std::string> customParams{"false", MatchStatisticsText(*stateData_)};
    auto* bus = eventBus;
    // The answer may arrive after this system has gone, so the callback captures the bus and its
    // lifetime token instead of this, and tests the token before it touches the pointer.
    const Halvoran::LifetimeToken busAlive = bus ? bus->Lifetime() : Halvoran::LifetimeToken{};
    // Whoever waits for the report's answer hears of it, a failure included: a failed report
    // brings no new data, and nothing should wait for that for ever.
    const auto tell = [bus, busAlive](bool success, const std::string& failureText) {
        if (bus && busAlive.IsAlive()) bus->Fire(std::make_shared<GameResultReportedEvent>(success, failureText));
    };
    // Without matchmaking the failure is told at once, inside this call, so a listener may hear of
    // it before ReportMatch has finished.
    if (!matchmaking_) {
        Halvoran::Log::Error(std::string("GameEndReportResultSystem: the result is not reported, ") + NoMatchmakingMessage + ".");
        tell(false, NoMatchmakingMessage);
        return;
    }
    matchmaking_->ReportMatch(tell, ReportedPlace(result_), customParams);
}

// Only works out numbers for analytics; the pass itself is not changed here.
void GameEndReportResultSystem::ReportPassTokens() {
    const bool won = result_ == EloWinner::Player;
    const auto* venue = matchmaking_ ? matchmaking_->GetCurrentVenue() : nullptr;
    // Entry 0 is for a win and entry 1 for anything else, a draw included. With a list of 30 and
    // 10, a lost match gives 10; with no venue or a short list it gives 0.
    const int tokens = venue ? ExtensionMethods::ElementAtOrNone(venue->tokensPerPlace, won ? 0 : 1).value_or(0) : 0;
    int experience = 0;
    int level = 0;
    int needed = NeededBeyondTheLastLevel;
    if (battlePass_) {
        experience = battlePass_->BattlePassUserData().experience;
        level = battlePass_->BattlePassUserData().level;
        const auto& experienceNeeded = battlePass_->BattlePassData().experienceNeeded;
        // The level is used directly as an index into the table. A level outside it, or a missing
        // pass service, keeps the large default, which puts the unlock out of reach for ordinary
        // token amounts.
        if (level >= 0 && static_cast<std::size_t>(level) < experienceNeeded.size())
            needed = experienceNeeded[static_cast<std::size_t>(level)];
    }
    // With 90 experience, 30 tokens and 100 needed, the total of 120 unlocks the level, and a
    // player on level 3 is reported with level 4.
    const bool unlocked = tokens + experience >= needed;
    if (analytics_)
        analytics_->BattlePassTokensReceived(tokens, tokens + experience, unlocked, TokensSource,
                                             unlocked ? level + 1 : level);
}

void GameEndReportResultSystem::SendCompletion() {
    const EquippedCharacter character = GetEquippedCharacter(inventory_.get());
    // A LocalPVP match is reported under the Standard mode as well.
    GameCompletedEventData completed = CompletedOn(matchData_ ? matchData_->ArenaId : 0, GameModeNames::Standard);
    completed.result = Halvoran::Reflection::EnumMemberName(result_);
    completed.gameBasicEvent.hero = character.itemId;
    completed.gameBasicEvent.hero_level = character.level;
    completed.opponent_points = 0;
    if (analytics_) analytics_->GameCompleted(completed);
    if (devToDev_) devToDev_->EndProgressionEvent(ProgressionLocation, 1, result_ == EloWinner::Player);
}

// Relies on AddMatchOnArena having been called for this arena: a first match has a count of 1 and
// is reported as attempt 0. Without save data both attempts are 0.
GameCompletedEventData GameEndReportResultSystem::CompletedOn(int arena, GameModeNames mode) const {
    GameCompletedEventData completed;
    // Both counts include this match already: the numbers are those the start reported.
    completed.gameBasicEvent.attemptGlobal = userSaveData_ ? userSaveData_->GetAllMatches() - 1 : 0;
    completed.gameBasicEvent.attemptArena = userSaveData_ ? userSaveData_->GetMatchesOnArena(arena) - 1 : 0;
    completed.gameBasicEvent.tour_id = arena;
    completed.gameBasicEvent.gameMode = static_cast<int>(mode);
    completed.isAi = true;
    completed.points = stateData_->GetPointsSum(PlayerType::Player, true);
    return completed;
}

// The arena comes from the loaded arena data, not from the match data as in ReportMatch. The match
// is counted first because CompletedOn subtracts it again. No result is decided here, so the
// progression event always ends as a success.
void GameEndReportResultSystem::ReportSkillshot() {
    const int arenaNo = arena_ ? arena_->Data.ArenaNo : 0;
    if (userSaveData_) userSaveData_->AddMatchOnArena(arenaNo);
    if (eventBus) eventBus->Fire(std::make_shared<DataSaveAllRequestEvent>(true));
    if (analytics_) analytics_->GameCompleted(CompletedOn(arenaNo, GameModeNames::Skillshot));
    if (devToDev_) devToDev_->EndProgressionEvent(ProgressionLocation, 1, true);
}

}  // namespace Game
