/*
 * Passes the newest force reading to the meter, doing nothing when the window or its meter is
 * missing. With a force of 0.5 and a speed of 20, the fill gets 0.5 and the text 10.
 */
#include "game/match/systems/GameUpdateForceMeterReactiveSystem.h"

#include "game/match/hud/ForceMeterView.h"
#include "game/match/hud/GameplayWindow.h"

namespace Game {

void GameUpdateForceMeterReactiveSystem::Initialize() { window_ = FromMatch<GameplayWindow>(); }

void GameUpdateForceMeterReactiveSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty() || !window_) return;
    const auto meter = window_->view.ForceMeterView();
    if (!meter) return;
    const GameForceMeterUpdateEvent& last = *events.back();
    meter->SetForce(last.forceValue);
    meter->SetForceText(last.forceValue * last.speedValue);
}

}  // namespace Game
