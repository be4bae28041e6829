#include "game/match/systems/GameArenaIntroCompletedReactSystem.h"

#include "game/data/matchstate/GameplayStateData.h"
#include "game/match/commands/GameRequestNextPossessionCommand.h"
#include "game/match/commands/PushMatchCommand.h"
#include "game/quality/PerformanceQualityService.h"
#include "platform/engine/Time.h"

namespace Game {

void GameArenaIntroCompletedReactSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    quality_ = FromMatch<::Services::PerformanceQualityService>();
}

void GameArenaIntroCompletedReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty()) return;
    if (stateData_ && eventBus)
        PushMatchCommand<GameRequestNextPossessionCommand>(eventBus, Container(), Context(), stateData_->WhoThrowsFirst);
    if (quality_ && quality_->IsBenchmarkNeeded())
        quality_->EndBenchmark(::Engine::Time::ScaledTime(), static_cast<int>(::Engine::Time::FrameCount()));
}

}  // namespace Game
