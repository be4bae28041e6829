#pragma once

#include <memory>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/commands/MatchCommand.h"
#include "game/match/commands/NextPossessionRules.h"

namespace Halvoran::GameBackend {
class IInventoryService;
}

namespace Services {
class TutorialProgressionService;
class UserSaveDataService;
}

namespace Game {

class AnalyticsEventsWrapper;
class GameMainCameraController;
class GameModesConfigProviderService;
class GameplayStateData;
struct GameplayMatchData;
struct GameplayRoundRulesConfigData;
class GameplayTutorialData;

// Decides, once per scored turn, what comes next (DecideNextPossession) and sets it going: the
// thrower's next turn or round by event, the other side's possession or the match's end by
// queued command, the draw text and the tie-breaker notice before them. When both sides have
// finished a round it moves the round rules in force on by one and reports the round to
// analytics. A tutorial match follows its scenario instead: the throwing steps end with their
// throw, and the step that waits for points goes on turn by turn until the target is reached.
// It is ready once it has decided, so the queue never waits on it.
class GameDecideNextPossessionCommand final : public MatchCommand {
public:
    static constexpr const char* DrawText = "draw";
    static constexpr float DrawFontSize = 145.0F;
    static constexpr const char* DrawAnimation = "finalRound";

    GameDecideNextPossessionCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                    Dalvo::DIContext diContext);

    void PerformCommand() override;

private:
    void Decide();
    // The throws of a tutorial step; the round rules and the round report are not used there.
    void DecideTutorial();
    NextPossessionRounds Rounds() const;
    GameRoundBaseConfigData BaseConfigurationAt(int index) const;
    void EndRound(const NextPossessionDecision& decision);

    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayMatchData> matchData_;
    std::shared_ptr<GameMainCameraController> camera_;
    std::shared_ptr<GameplayRoundRulesConfigData> roundRules_;
    std::shared_ptr<GameplayTutorialData> tutorialData_;
    std::shared_ptr<Services::TutorialProgressionService> tutorialProgression_;
    std::shared_ptr<GameModesConfigProviderService> gameModes_;
    std::shared_ptr<AnalyticsEventsWrapper> analytics_;
    std::shared_ptr<Services::UserSaveDataService> userSaveData_;
    std::shared_ptr<Halvoran::GameBackend::IInventoryService> inventory_;
};

}  // namespace Game
