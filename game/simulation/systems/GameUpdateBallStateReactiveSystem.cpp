/*
 * Consumes ball state events and turns the newest one into match data, a haptic and a collision
 * switch. Collision changes go through a single pending slot: the immediate and the delayed setter
 * both cancel what is waiting before they act, so at most one delayed switch exists and the last
 * request wins. Execute does nothing beyond consuming events and cancelling until Initialize has
 * found the match data.
 */
#include "game/simulation/systems/GameUpdateBallStateReactiveSystem.h"

#include <utility>

#include "framework/logging/Log.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/modes/GameModesConfig.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/services/HapticsControllerService.h"
#include "game/simulation/PhysicsLayers.h"
#include "platform/physics/Physics.h"

namespace Game {

namespace {

// The mode's record stands in with its defaults when the match's mode is not configured.
const GameMode& DefaultGameMode() {
    // Static, so the returned reference stays valid after the call.
    static const GameMode mode;
    return mode;
}

}  // namespace

GameUpdateBallStateReactiveSystem::GameUpdateBallStateReactiveSystem(Dalvo::IEventBus* bus,
                                                                     Dalvo::IDIContainer* container,
                                                                     Dalvo::DIContext context)
    : ReactiveSystem(bus), diContainer(container), diContext(context) {}

// The scheduled callback holds a plain pointer to this object, so it must not outlive it.
GameUpdateBallStateReactiveSystem::~GameUpdateBallStateReactiveSystem() { CancelPendingSwitch(); }

void GameUpdateBallStateReactiveSystem::Initialize() {
    std::shared_ptr<GameModesConfigProviderService> modes;
    if (diContainer) {
        stateData = diContainer->GetReference<GameplayStateData>(diContext);
        modes = diContainer->GetReference<GameModesConfigProviderService>(diContext);
        hapticsService = diContainer->GetReference<HapticsControllerService>(diContext);
        frameHost = diContainer->GetReference<Halvoran::Engine::IFrameHostService>(diContext);
    }
    // Stays null when the modes or the match data are missing; Execute then reads the default
    // record.
    gameMode = modes && stateData ? modes->GetGameMode(stateData->gameMode) : nullptr;
    ballLayer = ::Engine::Physics::NameToLayer(PhysicsLayers::BallName);
    pinLayer = ::Engine::Physics::NameToLayer(PhysicsLayers::PinName);
    // The project's layers hold their numbers even in a world whose names were not applied yet.
    if (ballLayer < 0) ballLayer = PhysicsLayers::Ball;
    if (pinLayer < 0) pinLayer = PhysicsLayers::Pin;
}

void GameUpdateBallStateReactiveSystem::Execute(Events& events) {
    // Events are consumed even when the match data is missing and the pass ends early.
    Dalvo::MarkDestroyed(events);
    if (events.empty()) return;
    // Only the last state of the pass counts.
    const auto& last = *events.back();
    // A later state overrides a switch-off still waiting: a ball back on the lane within the
    // delay must keep meeting the pins.
    CancelPendingSwitch();
    if (!stateData) return;
    stateData->ballStates = last.newStates;
    const float finishWait = (gameMode ? *gameMode : DefaultGameMode()).BallCrossedFinishLineWaitTime;
    switch (last.newStates) {
        case BallStates::OUT_OF_BORDER:
            stateData->AnimationTimer = finishWait;
            if (hapticsService) hapticsService->PlayHapticPreset(HapticsControllerService::HapticPreset::Failure);
            // A gutter ball that has touched no pin stops meeting them 0.1 s from now; one that
            // has already hit keeps its collisions as they are.
            if (!last.alreadyHitPin) SetPinLayerDelayed(GutterPinLayerDelay, false);
            break;
        case BallStates::FINISH_LINE:
            stateData->AnimationTimer = finishWait;
            if (last.alreadyHitPin) SetPinLayerActive(true);
            break;
        // Both states turn collisions back on, which undoes the switch-off left by an earlier
        // gutter ball.
        case BallStates::POSITIONING:
        case BallStates::ANIMATION: SetPinLayerActive(true); break;
        default: break;
    }
}

// The engine call takes an ignore flag, hence the negation: active true means ignore false.
void GameUpdateBallStateReactiveSystem::ApplyPinLayer(bool active) const {
    ::Engine::Physics::IgnoreLayerCollision(ballLayer, pinLayer, !active);
}

void GameUpdateBallStateReactiveSystem::CancelPendingSwitch() {
    if (!pendingSwitch_) return;
    // The key is copied and the member cleared first, so the switch no longer counts as pending
    // while the host is being called.
    const auto key = pendingSwitch_;
    pendingSwitch_ = {};
    // The host is held weakly; if it is already gone there is nothing to cancel on it.
    if (const auto host = pendingHost_.lock()) host->CancelInvokeAfter(key);
    pendingHost_.reset();
}

void GameUpdateBallStateReactiveSystem::SetPinLayerActive(bool active) {
    CancelPendingSwitch();
    ApplyPinLayer(active);
}

void GameUpdateBallStateReactiveSystem::SetPinLayerDelayed(double delay, bool active) {
    CancelPendingSwitch();
    const auto& host = frameHost;
    if (!host) {
        Halvoran::Log::Warning("GameUpdateBallStateReactiveSystem has no frame host: the ball-pin collisions switch at once.");
        ApplyPinLayer(active);
        return;
    }
    pendingSwitch_ = host->InvokeAfter(
        [this, active] {
            // The slot is cleared before the switch is applied, so a later cancel does not use the
            // key of a call that has already run.
            pendingSwitch_ = {};
            pendingHost_.reset();
            ApplyPinLayer(active);
        },
        static_cast<float>(delay));
    // The host is remembered only with a valid key, and it is the one the call was made on, even
    // if frameHost changes later.
    if (pendingSwitch_) pendingHost_ = host;
}

}  // namespace Game
