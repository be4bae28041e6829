/*
 * Opens the ball-choosing phase of a turn. Execute resets the shared state first, then puts the
 * balls, aiming path, HUD, ball info and camera into their setup for the choice, and with auto
 * pickup outside the tutorial fires GameBallAutoChooseEvent. A subscription made in Initialize
 * works beside it: TurnSerial goes up at a turn's end as well as here, so a serial kept from
 * before either point no longer matches.
 */
#include "game/match/systems/GameStartChoosingBallReactSystem.h"

#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/match/systems/GameplayReleaseData.h"
#include "game/match/systems/ThrowPhaseHud.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/effects/AccuracyObjectHideController.h"
#include "game/simulation/effects/GameBallInfoController.h"
#include "game/simulation/trajectory/GameBallTrajectoryController.h"

namespace Game {

namespace {

// The tutorial scenario that sets its own camera for the choice.
constexpr const char* AccuracyScenario = "Accuracy";

}  // namespace

void GameStartChoosingBallReactSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    tutorialData_ = FromMatch<GameplayTutorialData>();
    balls_ = FromMatch<BowlingBallsController>();
    camera_ = FromMatch<GameMainCameraController>();
    trajectory_ = FromMatch<GameBallTrajectoryController>();
    ballInfo_ = FromMatch<GameBallInfoController>();
    accuracyObjects_ = FromMatch<AccuracyObjectHideController>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
    window_ = FromMatch<GameplayWindow>();
    release_ = FromMatch<GameplayReleaseData>();
    // The handler captures the shared state pointer and not this system, so the state stays alive
    // for as long as the handler does.
    if (eventBus && stateData_)
        turnEnded_ = eventBus->Subscribe<GameTurnEndedEvent>(
            Dalvo::ListenerKey{this, "GameStartChoosingBallReactSystem.TurnEnded"},
            [state = stateData_](const std::shared_ptr<GameTurnEndedEvent>&) { ++state->TurnSerial; });
}

bool GameStartChoosingBallReactSystem::AutoPickup() const {
    // Without the configuration or its parameters the ball is not picked up automatically.
    return configs_ && configs_->GameplayParameters() && configs_->GameplayParameters()->AutoPickup;
}

bool GameStartChoosingBallReactSystem::MovesTheCamera() const {
    if (tutorialData_ && tutorialData_->IsCurrentScenario(AccuracyScenario)) return false;
    // The camera stays put only for the player's first turn of round 1, when the player also
    // throws first and the mode is not practice. In turn 2 of that round the turn test is true and
    // the camera moves. The state is used untested, so callers must have checked it.
    return stateData_->WhoThrowsFirst == PlayerType::Opponent || stateData_->WhoThrowsNow == PlayerType::Opponent ||
           stateData_->GetRound(PlayerType::Player) != 1 || stateData_->GetTurn(PlayerType::Player) != 1 ||
           stateData_->gameMode == GameModeNames::Practice;
}

void GameStartChoosingBallReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty() || !stateData_) return;
    ++stateData_->TurnSerial;
    // Overwritten in place, so every holder of this object sees the values of the last release
    // gone.
    if (release_) *release_ = {};
    stateData_->gameplayStates = GameplayStates::BALL_CHOOSING;
    stateData_->CallToActionTimer = 0.0F;
    stateData_->CanCallToAction = true;
    // Input is asked about after the phase has been set, so the answer is taken from the new
    // phase's state and not from the previous one's.
    if (balls_) balls_->StartBallChoosing(stateData_->CanEnableInput());

    if (trajectory_) trajectory_->SetActive(false);
    if (window_) {
        HideHintHand(*window_);
        window_->SetBallRotatorActive(false, true);
        window_->SetBallChangeActive(false);
        window_->SetPitcherViewActive(false);
        window_->SetPowerMeterViewActive(false);
        window_->SetBallInfoViewActive(false, stateData_->WhoThrowsNow);
    }
    if (ballInfo_) ballInfo_->SetActive(true, true);

    if (camera_ && MovesTheCamera()) {
        camera_->ResetParentPosition(true);
        // With auto pickup the camera still returns to its parent position but does not begin its
        // choosing move.
        if (!AutoPickup()) camera_->StartBallChoosing({});
    }
    // Only a turn of the player touches the throw attempts; the opponent's turn leaves them alone.
    if (stateData_->WhoThrowsNow == PlayerType::Player)
        stateData_->AddThrowAttempt(-1, ThrowAttemptKey(*stateData_, tutorialData_.get()));
    const bool tutorial = tutorialData_ && tutorialData_->IsTutorial;
    // Fired once the phase, balls, HUD and camera are set, so a handler finds them ready. In the
    // tutorial it is held back even with auto pickup on.
    if (AutoPickup() && !tutorial && eventBus) eventBus->Fire<GameBallAutoChooseEvent>();
    if (accuracyObjects_) accuracyObjects_->ShowAllInstantly();
}

}  // namespace Game
