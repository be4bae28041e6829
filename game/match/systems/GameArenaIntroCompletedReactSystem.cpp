#include "game/match/systems/GameArenaIntroCompletedReactSystem.h"

#include "backend/skillshot/ISkillshotService.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/logging/Log.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/match/commands/GameRequestNextPossessionCommand.h"
#include "game/match/commands/PushMatchCommand.h"
#include "game/match/end/SkillshotInfoWindow.h"
#include "game/quality/PerformanceQualityService.h"
#include "game/ui/UIExtensions.h"
#include "platform/engine/Time.h"

namespace Game {

void GameArenaIntroCompletedReactSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    quality_ = FromMatch<::Services::PerformanceQualityService>();
    skillshot_ = FromMatch<Halvoran::GameBackend::ISkillshotService>();
    ui_ = FromMatch<Halvoran::UI::IUIService>();
}

void GameArenaIntroCompletedReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty()) return;
    if (stateData_ && eventBus && !ShowSkillshotInfo())
        PushMatchCommand<GameRequestNextPossessionCommand>(eventBus, Container(), Context(), stateData_->WhoThrowsFirst);
    if (quality_ && quality_->IsBenchmarkNeeded())
        quality_->EndBenchmark(::Engine::Time::ScaledTime(), static_cast<int>(::Engine::Time::FrameCount()));
}

bool GameArenaIntroCompletedReactSystem::ShowSkillshotInfo() {
    if (stateData_->gameMode != GameModeNames::Skillshot || !skillshot_ || skillshot_->SkillshotInfoSeen()) return false;
    const auto window = ui_ ? UIExtensions::GetOrLoadWindow<SkillshotInfoWindow>(*ui_) : nullptr;
    if (!window) {
        // The run must not wait for a window that is not there.
        Halvoran::Log::Error("GameArenaIntroCompletedReactSystem: the skillshot information can't be shown; the run starts.");
        return false;
    }
    window->Show(skillshot_, eventBus, Container(), Context(), stateData_->WhoThrowsFirst);
    return true;
}

}  // namespace Game
