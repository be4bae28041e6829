#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/data/match/EloWinner.h"
#include "game/match/context/MatchReactiveSystem.h"

namespace Halvoran::GameBackend {
class IBattlePassService;
class ICurrencyService;
class IInventoryService;
class IMatchmakingService;
}  // namespace Halvoran::GameBackend

namespace Services {
class UserSaveDataService;
}

namespace Game {

class AnalyticsEventsWrapper;
struct GameCompletedEventData;
class DevToDevAnalyticsService;
class GameplayStateData;
class LoadedArenaDataHolder;
class ProjectSessionData;
struct GameplayMatchData;
struct GameplayRoundRulesConfigData;

// The result of a finished match reaches the player's progress and the backend. A ranked or local
// match counts on its arena, is reported to matchmaking (the answer is told on the bus as
// GameResultReportedEvent), pays a won coin prize into the wallet at once, leaves the trophies and
// coins for the lobby to show, reports its pass tokens and itself to analytics and forces a save;
// a skillshot run only counts on its arena, saves and reports itself. Other matches change
// nothing here.
class GameEndReportResultSystem final : public MatchReactiveSystem<GameEndResultEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    static constexpr const char* SoftCurrencyCode = "SC";
    static constexpr const char* CoinsSource = "match";
    static constexpr const char* TokensSource = "tokens";
    static constexpr const char* ProgressionLocation = "default";
    // The tokens a level needs beyond the pass's table of levels.
    static constexpr int NeededBeyondTheLastLevel = 100000;
    static constexpr const char* NoMatchmakingMessage = "there is no matchmaking module";

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    void ReportMatch();
    void ReportSkillshot();
    void SendToBackend();
    void ReportPassTokens();
    void SendCompletion();
    // The completion report's common part for the match played on that arena in that mode.
    GameCompletedEventData CompletedOn(int arena, GameModeNames mode) const;

    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayMatchData> matchData_;
    std::shared_ptr<GameplayRoundRulesConfigData> roundRules_;
    std::shared_ptr<ProjectSessionData> sessionData_;
    std::shared_ptr<LoadedArenaDataHolder> arena_;
    std::shared_ptr<Services::UserSaveDataService> userSaveData_;
    std::shared_ptr<Halvoran::GameBackend::IMatchmakingService> matchmaking_;
    std::shared_ptr<Halvoran::GameBackend::ICurrencyService> currency_;
    std::shared_ptr<Halvoran::GameBackend::IBattlePassService> battlePass_;
    std::shared_ptr<Halvoran::GameBackend::IInventoryService> inventory_;
    std::shared_ptr<AnalyticsEventsWrapper> analytics_;
    std::shared_ptr<DevToDevAnalyticsService> devToDev_;
    // The decided result, between the report's steps.
    EloWinner result_ = EloWinner::Draw;
};

}  // namespace Game
