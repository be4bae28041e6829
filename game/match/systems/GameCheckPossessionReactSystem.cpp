/*
 * Decides how long to wait after scoring, then has Decide push the two commands that follow,
 * either directly or through the delay.
 */
#include "game/match/systems/GameCheckPossessionReactSystem.h"

#include "framework/framehost/IFrameHostService.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/match/commands/GameDeactivatePinsCommand.h"
#include "game/match/commands/GameDecideNextPossessionCommand.h"
#include "game/match/commands/PushMatchCommand.h"
#include "game/simulation/pins/PinsController.h"

namespace Game {

void GameCheckPossessionReactSystem::Initialize() {
    pins_ = FromMatch<PinsController>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
    // Cancelled before the host is set, so a repeated Initialize drops a pending wait.
    delay_.Cancel();
    delay_.SetHost(FromMatch<Halvoran::Engine::IFrameHostService>());
}

void GameCheckPossessionReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty()) return;
    const auto parameters = configs_ ? configs_->GameplayParameters() : nullptr;
    // Without parameters the default of a freshly built configuration applies.
    const bool usesCollector = parameters ? parameters->UsePinsCollector : GameplayParametersConfig{}.UsePinsCollector;
    // With the collector off, disposable pins do not count: if no pin has moved, the wait is 0.9
    // and the delay is used.
    const bool rackMoves = pins_ && ((usesCollector && pins_->AnyPinDisposable()) || pins_->AnyPinMoved());
    const float wait = rackMoves ? 0.0F : StillRackWait;
    if (wait > NoWait)
        delay_.Start(wait, [this] { Decide(); });
    else
        Decide();
}

void GameCheckPossessionReactSystem::Decide() {
    // Pushed ahead of the possession command.
    PushMatchCommand<GameDeactivatePinsCommand>(eventBus, Container(), Context());
    PushMatchCommand<GameDecideNextPossessionCommand>(eventBus, Container(), Context());
}

}  // namespace Game
