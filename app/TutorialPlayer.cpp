#include "app/TutorialPlayer.h"

#include <algorithm>

#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/facade/ui/IUIService.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/tutorial/TutorialConfig.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/hud/GameTutorialWindow.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/simulation/ball/BallRotator.h"
#include "platform/engine/GameObject.h"

namespace App {

namespace {

using Halvoran::Text::FormatWith;
using Steps = Game::TutorialStepIds;

bool Shown(const ::Engine::Ref<::Engine::Transform>& button) {
    return button && button->GetGameObject().ActiveInHierarchy();
}

}  // namespace

TutorialPlayer::TutorialPlayer(Dalvo::IDIContainer& container, Dalvo::DIContext match, bool skip)
    : container_(container), match_(match), skip_(skip) {
    tutorial_ = container_.GetReference<Game::GameplayTutorialData>(match_);
    hud_ = container_.GetReference<Game::GameplayWindow>(match_);
    if (const auto progression = Core::GetService<Services::TutorialProgressionService>()) config_ = progression->Config();
    auto* bus = container_.GetReference<Dalvo::ProjectEventBus>(match_).get();
    if (!bus) return;
    subscriptions_.push_back(bus->Subscribe<Game::GameTutorialStepUpdatedEvent>(
        {this, "TutorialPlayer.Updated"}, [this](const auto&) { OnUpdated(); }));
    subscriptions_.push_back(bus->Subscribe<Game::GameTutorialStepFinishedEvent>(
        {this, "TutorialPlayer.Finished"}, [this](const auto&) { OnFinished(); }));
    subscriptions_.push_back(bus->Subscribe<Game::GameArenaIntroCompletedEvent>(
        {this, "TutorialPlayer.IntroOver"}, [this](const auto&) { introOver_ = true; }));
    // The step the match opens on is in force before anything is raised for it.
    OnUpdated();
}

TutorialPlayer::~TutorialPlayer() {
    if (turning_ && hud_ && hud_->view.BallRotator()) hud_->view.BallRotator()->OnRightUp();
}

bool TutorialPlayer::Active() const { return tutorial_ && tutorial_->IsTutorial; }

bool TutorialPlayer::Is(const char* step) const { return tutorial_ && tutorial_->IsCurrentStep(step); }

bool TutorialPlayer::Gated() const { return Active() && !Is(Steps::PitcherWaitForPoints); }

std::string TutorialPlayer::StepName() const {
    const auto* step = tutorial_ ? tutorial_->currentStep() : nullptr;
    return step ? step->ID : std::string();
}

std::shared_ptr<Game::GameTutorialWindow> TutorialPlayer::Window() const {
    const auto ui = Core::UI();
    return ui ? ui->GetWindow<Game::GameTutorialWindow>() : nullptr;
}

// A step is in force: reported once, the first time it is (the rules raise it again while the
// points are short).
void TutorialPlayer::OnUpdated() {
    if (!Active()) return;
    const auto* step = tutorial_->currentStep();
    const auto& progress = tutorial_->scenarioProgress;
    if (!step || !progress) return;
    const std::string key = progress->ScenarioId + "/" + std::to_string(progress->LastScenarioStepId);
    if (key == reported_) return;
    reported_ = key;
    stepFrames_ = 0;
    lines_.push_back(FormatWith("Tutorial: {0} step {1} of {2}, {3}, started{4}", progress->ScenarioId,
                                progress->LastScenarioStepId + 1, tutorial_->scenarioData->Steps.size(), step->ID,
                                step->IsCheckpoint ? " (a checkpoint)" : ""));
}

// Told before the match moves on, so the step is still the one done.
void TutorialPlayer::OnFinished() {
    if (!Active()) return;
    if (const auto* step = tutorial_->currentStep()) lines_.push_back("Tutorial: " + step->ID + " finished");
}

void TutorialPlayer::Step() {
    if (!Active()) return;
    ++stepFrames_;
    const auto window = Window();
    if (skip_ && !skipped_ && window && window->IsVisible() && Shown(window->view.skipTutorialButton)) {
        skipped_ = true;
        lines_.push_back("Tutorial: skipped at " + StepName());
        window->OnSkipTutorial();
        return;
    }
    if (tutorial_->tutorialPoints != points_) {
        points_ = tutorial_->tutorialPoints;
        lines_.push_back(FormatWith("Tutorial: {0} of {1} points", points_,
                                    config_ ? config_->TutorialPointsToAchieve : 0));
    }
    // A step the overlay's continue button ends: read, then go on.
    const auto* step = tutorial_->currentStep();
    // The player watches the arena's intro before going on.
    if (!introOver_ || !step || !step->ContinueButton || !window || !Shown(window->view.continueButton) ||
        stepFrames_ < ReadFrames)
        return;
    window->OnContinuePressed();
}

void TutorialPlayer::Reshape(Shape script) {
    if (!Active()) return;
    if (Is(Steps::PitcherChooseHeavy)) script.type = Game::BowlingBallType::HEAVY;
    if (Is(Steps::PitcherChooseFast)) script.type = Game::BowlingBallType::FAST;
    if (Is(Steps::PitcherChooseAccuracy)) script.type = Game::BowlingBallType::ACCURACY;
    if (!Gated()) return;
    // The slide a step of this turn asks for: past the mark, which stops the ball there.
    script.move = ComingThisTurn(Steps::PitcherPosition) && config_ ? config_->PositioningX - SlidePastMark : 0.0F;
    script.pull = TutorialPullPixels;
}

// The step comes before this turn's pull: it is the current one or one of those up to the pull.
bool TutorialPlayer::ComingThisTurn(const char* id) const {
    if (!Active() || !tutorial_->scenarioData || !tutorial_->scenarioProgress) return false;
    const auto& steps = tutorial_->scenarioData->Steps;
    for (auto index = static_cast<std::size_t>(std::max(tutorial_->scenarioProgress->LastScenarioStepId, 0));
         index < steps.size(); ++index) {
        if (steps[index].ID == id) return true;
        if (steps[index].ID == Steps::PitcherPull || steps[index].ID == Steps::PitcherArc ||
            steps[index].ID == Steps::PitcherPullAccuracy)
            return false;
    }
    return false;
}

// The player reads the step's message first: by then the balls have rolled into their places.
bool TutorialPlayer::MayTap() {
    if (!Gated()) return true;
    return introOver_ && (Is(Steps::PitcherChooseHeavy) || Is(Steps::PitcherChooseFast) || Is(Steps::PitcherChooseAccuracy)) &&
           stepFrames_ >= ReadFrames;
}

bool TutorialPlayer::MaySlide() { return !Gated() || Is(Steps::PitcherPosition); }

bool TutorialPlayer::SlideOver() { return Gated() && !Is(Steps::PitcherPosition); }

// The aim turns while a rotation step is in force: the finger holds the right arrow down.
bool TutorialPlayer::Turning() {
    const auto rotator = hud_ ? hud_->view.BallRotator() : ::Engine::Ref<Game::BallRotator>{};
    const bool turn = Is(Steps::PitcherRotation) || Is(Steps::PitcherRotationAccuracy);
    if (turn && !turning_ && rotator) {
        rotator->OnRightDown();
        turning_ = true;
    } else if (!turn && turning_) {
        if (rotator) rotator->OnRightUp();
        turning_ = false;
    }
    return turn;
}

bool TutorialPlayer::MayPull() {
    return !Gated() || Is(Steps::PitcherPull) || Is(Steps::PitcherArc) || Is(Steps::PitcherPullAccuracy);
}

bool TutorialPlayer::PulledEnough() { return Gated() && tutorial_->EnoughForce; }

bool TutorialPlayer::MayRelease() { return !Gated() || (tutorial_->EnoughForce && tutorial_->EnoughPrecision); }

}  // namespace App
