/*
 * Sets up a turn and then hands over to ball choosing. Execute resets the scene for the side named
 * by WhoThrowsNow and counts the turn; BeginTurn refills the possession clock and fires the
 * choosing event. Usually the one calls the other directly, but a player's tie-break turn goes
 * through a camera move whose callback runs BeginTurn.
 */
#include "game/match/systems/GameTurnStartedReactSystem.h"

#include "framework/framehost/IFrameHostService.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/match/hud/GameHudView.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/match/systems/CrowdLoops.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/camera/SplineFollowController.h"
#include "game/simulation/characters/CharacterControllerBase.h"
#include "game/simulation/pins/PinsController.h"

namespace Game {

void GameTurnStartedReactSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    rules_ = FromMatch<GameplayRoundRulesConfigData>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
    window_ = FromMatch<GameplayWindow>();
    pins_ = FromMatch<PinsController>();
    balls_ = FromMatch<BowlingBallsController>();
    characters_ = FromMatch<CharacterControllerBase>();
    spline_ = FromMatch<SplineFollowController>();
    camera_ = FromMatch<GameMainCameraController>();
    music_ = FromMatch<BackgroundMusicService>();
    frameHost_ = FromMatch<Halvoran::Engine::IFrameHostService>();
}

float GameTurnStartedReactSystem::ThrowWaitTime() const {
    // Without round rules the time comes from a default-built round config, so the clock still
    // gets a value.
    return rules_ ? rules_->CurrentRoundBaseConfigData.ThrowWaitTime : GameRoundBaseConfigData{}.ThrowWaitTime;
}

void GameTurnStartedReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty() || !stateData_) return;
    auto& state = *stateData_;
    // Only the newest event of the pass decides whether the rack is reset; the rest of the setup
    // runs either way.
    if (events.back()->resetPins) {
        if (pins_) pins_->ResetPins();
        if (window_ && window_->view.hudView) window_->view.hudView->ResetPinsLayout(state.WhoThrowsNow);
    }
    if (window_) window_->OnTurnStarted(state.WhoThrowsNow, state.gameMode);
    state.gameplayStates = GameplayStates::TURN_STARTED;
    if (pins_) {
        pins_->OnNextRound();
        // The split is made after OnNextRound has run on the pins. The delayed call captures its
        // own shared pointer, so the pins controller stays alive until the callback is gone.
        // Without a frame host the split is still made, but no disposal is scheduled.
        if (configs_ && configs_->forcedSplit) {
            pins_->MakeNarrowSplit(ForcedSplitForce);
            if (frameHost_)
                frameHost_->InvokeAfter(lifetime_.Guard([pins = pins_] { pins->DisposeMovingPins(); }),
                                        ForcedSplitDisposeDelay);
        }
    }
    if (spline_) spline_->ResetState();
    if (balls_) balls_->ResetBalls();
    if (characters_) {
        characters_->ResetState();
        characters_->SwitchRenderersActive(false, state.WhoThrowsNow);
    }
    // One index moves per turn, that of the side about to throw, and it does so before the
    // choosing event goes out.
    if (state.WhoThrowsNow == PlayerType::Player)
        ++state.CurrentTurnIndex;
    else
        ++state.CurrentOpponentTurnIndex;

    const bool tieBreaker = rules_ && rules_->CurrentRoundBaseConfigData.IsTieBreaker;
    // The camera registered for the match is preferred, and the shared instance stands in when
    // there is none. If neither exists, a tie-break turn skips the camera move and begins at once.
    auto camera = camera_ ? camera_.get() : GameMainCameraController::Instance().Get();
    if (state.WhoThrowsNow == PlayerType::Player && tieBreaker && camera) {
        // The clock is held full while the camera moves to the tie-break view.
        state.StopTime = true;
        state.PossessionLength = state.PossessionTimer = ThrowWaitTime();
        camera->PrepareForTieBreakerCamera(lifetime_.Guard([this] { BeginTurn(); }));
        return;
    }
    BeginTurn();
}

void GameTurnStartedReactSystem::BeginTurn() {
    auto& state = *stateData_;
    // Lifts the hold set on the tie-break path. The state is still TURN_STARTED here, and
    // GameUpdateStateSystem already counts in that state, so the clock can run before ball
    // choosing sets its own.
    state.StopTime = false;
    state.PossessionLength = state.PossessionTimer = ThrowWaitTime();
    if (music_) CrowdLoops::FadeOut(*music_);
    if (eventBus) eventBus->Fire<GameStartChoosingBallEvent>();
}

}  // namespace Game
