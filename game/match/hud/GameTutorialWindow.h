#pragma once

#include <memory>
#include <vector>

#include "base/Event.h"

#include "framework/reflection/FieldList.h"
#include "game/framework/injection/DIContext.h"
#include "game/match/hud/GameTutorialWindowView.h"
#include "game/ui/BaseHudWindow.h"

namespace Dalvo {
class IDIContainer;
class IEventBus;
}  // namespace Dalvo

namespace Services {
class TutorialProgressionService;
}  // namespace Services

namespace Game {

class AnalyticsEventsWrapper;
class DevToDevAnalyticsService;
class GameplayTutorialData;

// The match tutorial's overlay. The match's tutorial systems tell it when the step changes and
// how a pull went; it shows what the step asks for, and carries the continue and skip buttons.
class GameTutorialWindow : public BaseHudWindow<GameTutorialWindowView> {
public:
    static constexpr const char* ContinueButtonName = "ContinueButton";
    static constexpr const char* SkipButtonName = "SkipTutorialButton";

    // From the match context at StartGame (the services through its fallback to the project's).
    std::shared_ptr<GameplayTutorialData> tutorialData;
    std::shared_ptr<Services::TutorialProgressionService> tutorialProgression;
    std::shared_ptr<AnalyticsEventsWrapper> analytics;
    std::shared_ptr<DevToDevAnalyticsService> devToDev;
    std::shared_ptr<Dalvo::IEventBus> eventBus;

    // The field list is described with the injected types at hand (GameTutorialWindow.cpp).
    HALVORAN_FIELDS(GameTutorialWindow);

    GameTutorialWindow();
    ~GameTutorialWindow() override;

    // By the loading of a tutorial match: takes the match's context and shows the window.
    void StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {});
    // When the match's screens are torn down.
    void EndGame();

    void OnTutorialStepUpdated() { view.OnTutorialStepUpdated(); }
    void OnPitcherPowerUpdated(bool enoughPower, bool enoughPrecision) {
        view.OnPitcherPowerUpdated(enoughPower, enoughPrecision);
    }
    void OnIntroStart() { view.OnIntroStart(); }
    // Fires GameTutorialStepUpdatedEvent when the step's action waited for the intro.
    void OnIntroEnd();
    void ActivateScoreUI() { view.ActivateScoreUI(); }
    void DeactivateScoreUI() { view.DeactivateScoreUI(); }
    void ScorePoints(int currentPoints) { view.ScorePoints(currentPoints); }
    void HideMessage() { view.HideMessage(); }
    void HideHand() { view.HideHand(); }

    // The continue button: finishes a step that offers it; ignored otherwise.
    void OnContinuePressed();
    // The skip button: ends the tutorial and leaves the match. Reported once: a second press
    // before the window has gone does nothing.
    void OnSkipTutorial();
    void UpdateAnalytics(Services::TutorialProgressionService& tutorialService);

protected:
    void Initialize() override;
    void Deinitialize() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <typename T>
    void Fire();

    std::vector<Halvoran::ScopedSubscription> buttonClicks_;
    bool skipped_ = false;
};

}  // namespace Game
