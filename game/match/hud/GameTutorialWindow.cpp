/*
 * Turns the overlay's button presses and the match's calls into bus events, and leaves the drawing
 * to the view. Initialize hides the overlay and hooks both buttons; StartGame then fills the
 * injected fields and shows the window, and EndGame drops the tutorial data and blanks the view. A
 * continue press is judged against the current step, so it does nothing once that data is gone. A
 * skip press is judged only by a flag that StartGame resets.
 */
#include "game/match/hud/GameTutorialWindow.h"

#include "framework/logging/Log.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/ui/dialogs/NamedButtons.h"
#include "services/analytics/AnalyticsEventsWrapper.h"
#include "services/analytics/DevToDevAnalyticsService.h"

namespace Game {

void GameTutorialWindow::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<GameTutorialWindow>& fields) {
    HALVORAN_FIELD(tutorialData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(tutorialProgression).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(analytics).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(devToDev).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(eventBus).NonPublic().Mark<Dalvo::DIInject>();
}

GameTutorialWindow::GameTutorialWindow() = default;
GameTutorialWindow::~GameTutorialWindow() = default;

void GameTutorialWindow::Initialize() {
    BaseHudWindow::Initialize();
    view.Initialize();
    view.HideImmediately();
    const auto& root = GetGameObject();
    buttonClicks_.push_back(SubscribeNamedButton(root, ContinueButtonName, [this] { OnContinuePressed(); }));
    buttonClicks_.push_back(SubscribeNamedButton(root, SkipButtonName, [this] { OnSkipTutorial(); }));
}

void GameTutorialWindow::Deinitialize() {
    BaseHudWindow::Deinitialize();
    view.Deinitialize();
    // The callbacks capture this window, so their subscriptions live in a member and are dropped
    // here.
    buttonClicks_.clear();
}

void GameTutorialWindow::StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    diContainer.Fetch(*this, diContext, true);
    view.StartGame(diContainer, diContext, Canvas());
    // The same window can serve another match, so the skip is made available again at each start.
    skipped_ = false;
    Show();
}

void GameTutorialWindow::EndGame() {
    tutorialData = nullptr;
    view.Clear();
    view.HideImmediately();
}

void GameTutorialWindow::OnIntroEnd() {
    if (view.OnIntroEnd()) Fire<GameTutorialStepUpdatedEvent>();
}

void GameTutorialWindow::OnContinuePressed() {
    if (!tutorialData || !tutorialData->IsTutorial) return;
    const auto* step = tutorialData->currentStep();
    // The view hides the button only by scaling it to 0, so the step itself decides whether a
    // press counts.
    if (!step || !step->ContinueButton) return;
    Fire<GameTutorialStepFinishedEvent>();
}

void GameTutorialWindow::OnSkipTutorial() {
    if (skipped_) return;
    // Set before anything is fired, so a press that arrives while the skip is being handled is
    // ignored.
    skipped_ = true;
    if (tutorialProgression) tutorialProgression->SkipTutorial();
    view.HideSkipButton();
    if (tutorialProgression) UpdateAnalytics(*tutorialProgression);
    Fire<EndGameRequestEvent>();
    Hide();
}

void GameTutorialWindow::UpdateAnalytics(Services::TutorialProgressionService& tutorialService) {
    if (analytics) {
        // The match's own record of the scenario: the stored one is marked completed by the skip.
        const auto& progress = tutorialData ? tutorialData->scenarioProgress : nullptr;
        // The pointer is null without tutorial data as well as with data that has no progress;
        // both cases end in the warning.
        if (progress)
            analytics->TutorialSkipped(progress->ScenarioId, progress->LastScenarioStepId);
        else
            Halvoran::Log::Warning("GameTutorialWindow: the skip has no scenario progress to report.");
    }
    if (devToDev) {
        devToDev->UpdateTutorial(tutorialService.GetLastTutorialStepIncremental(false));
        devToDev->UpdateUserProperty("skip_tutorial", true);
    }
}

void GameTutorialWindow::Update() {
    BaseHudWindow::Update();
    view.UpdatePressAndHold();
}

void GameTutorialWindow::OnDestroy() {
    tutorialData = nullptr;
    view.Clear();
    BaseHudWindow::OnDestroy();
}

template <typename T>
void GameTutorialWindow::Fire() {
    // Without a bus the event is dropped and the caller carries on, so a skip still hides the
    // window.
    if (eventBus) eventBus->Fire<T>();
}

}  // namespace Game
