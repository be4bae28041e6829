/*
 * Starts what has to run alongside the arena intro. Execute queues the camera flight first and
 * then opens the benchmark, which GameArenaIntroCompletedReactSystem closes after the landing.
 * Window work comes last, so a missing UI service holds up neither of them.
 */
#include "game/match/systems/GameArenaIntroStartedReactSystem.h"

#include "framework/facade/ui/IUIService.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/match/commands/GameStartArenaIntroCommand.h"
#include "game/match/commands/PushMatchCommand.h"
#include "game/match/hud/GameAllBallsInfoPaneWindow.h"
#include "game/match/hud/GameTutorialWindow.h"
#include "game/quality/PerformanceQualityService.h"
#include "game/ui/UIExtensions.h"
#include "platform/engine/Time.h"

namespace Game {

void GameArenaIntroStartedReactSystem::Initialize() {
    ui_ = FromMatch<Halvoran::UI::IUIService>();
    quality_ = FromMatch<::Services::PerformanceQualityService>();
    tutorialData_ = FromMatch<GameplayTutorialData>();
}

void GameArenaIntroStartedReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty()) return;
    PushMatchCommand<GameStartArenaIntroCommand>(eventBus, Container(), Context());
    if (quality_ && quality_->IsBenchmarkNeeded())
        quality_->StartBenchmark(::Engine::Time::ScaledTime(), static_cast<int>(::Engine::Time::FrameCount()));
    if (!ui_) return;
    // The tutorial overlay is only told if it is already open, whereas the balls' pane below is
    // loaded when it is not there yet.
    if (tutorialData_ && tutorialData_->IsTutorial)
        if (const auto overlay = ui_->GetWindow<GameTutorialWindow>()) overlay->OnIntroStart();
    if (const auto pane = UIExtensions::GetOrLoadWindow<GameAllBallsInfoPaneWindow>(*ui_)) pane->Show({}, {});
}

}  // namespace Game
