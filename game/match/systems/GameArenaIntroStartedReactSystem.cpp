#include "game/match/systems/GameArenaIntroStartedReactSystem.h"

#include "framework/facade/ui/IUIService.h"
#include "game/match/commands/GameStartArenaIntroCommand.h"
#include "game/match/commands/PushMatchCommand.h"
#include "game/match/hud/GameAllBallsInfoPaneWindow.h"
#include "game/ui/UIExtensions.h"

namespace Game {

void GameArenaIntroStartedReactSystem::Initialize() { ui_ = FromMatch<Halvoran::UI::IUIService>(); }

void GameArenaIntroStartedReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty()) return;
    PushMatchCommand<GameStartArenaIntroCommand>(eventBus, Container(), Context());
    if (!ui_) return;
    if (const auto pane = UIExtensions::GetOrLoadWindow<GameAllBallsInfoPaneWindow>(*ui_)) pane->Show({}, {});
}

}  // namespace Game
