#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"
#include "game/match/systems/ThrowScoring.h"

namespace Game {

class GameHudView;
class GameplayConfigsProviderService;
struct GameplayRoundRulesConfigData;
class GameplayStateData;
class GameplayTutorialData;
class GameplayWindow;
class PinsController;

}  // namespace Game

namespace Halvoran::UI {
class IUIService;
}

namespace Game {

// Scores the turn just ended, 0.9 s after its end: judges the throw from the rack, books its
// points in the thrower's round, pays earlier strikes and spares their bonus, keeps the player's
// totals for the match report, redraws the thrower's board and queues the throw's presentation
// (crowd, result text, time bonus text, then the pin collector or the pins moved back). A
// developer override books the given points as they are and does nothing else. While the tutorial
// waits for points, the throw's points count towards its target as well.
class GameAddPointsStandardReactSystem final : public MatchReactiveSystem<GameAddPointsEvent> {
public:
    static constexpr float MovePinsBackDuration = 0.87F;

    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    ThrowPins ReadPins() const;
    void BookOverride(const GameAddPointsEvent& override, int r);
    void Present(const ThrowPins& pins, int points, int pinPoints, int timeBonus, ThrowResult result);
    void ClearPins();
    void CountTutorialPoints(int points);
    GameHudView* Hud() const;

    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<GameplayRoundRulesConfigData> roundRules_;
    std::shared_ptr<GameplayTutorialData> tutorialData_;
    std::shared_ptr<PinsController> pins_;
    std::shared_ptr<GameplayConfigsProviderService> configs_;
    std::shared_ptr<GameplayWindow> window_;
    std::shared_ptr<Halvoran::UI::IUIService> ui_;
};

}  // namespace Game
