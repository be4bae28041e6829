/*
 * Applies the last stop request of a pass to the shared StopTime flag and the engine's time scale.
 */
#include "game/match/systems/GameChangeStopTimeReactSystem.h"

#include "game/data/matchstate/GameplayStateData.h"
#include "platform/engine/Time.h"

namespace Game {

void GameChangeStopTimeReactSystem::Initialize() { stateData_ = FromMatch<GameplayStateData>(); }

void GameChangeStopTimeReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty() || !stateData_) return;
    if (events.back()->StopTime) {
        stateData_->StopTime = true;
        ::Engine::Time::SetTimeScale(0.0F);
        return;
    }
    stateData_->StopTime = false;
    // The flag is already cleared here even if another controller keeps the scale, so a false
    // StopTime does not prove normal speed.
    if (!stateData_->IsSomethingControlsTimeScale) ::Engine::Time::SetTimeScale(1.0F);
}

}  // namespace Game
