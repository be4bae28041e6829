/*
 * Fetches the UI service once, then asks it for three windows in turn and ends or hides those it
 * returns. Each window is tested separately, so a missing HUD does not keep the settings or the
 * tutorial open.
 */
#include "game/match/systems/GameDeinitializeUiSystem.h"

#include "framework/facade/ui/IUIService.h"
#include "game/match/hud/GameTutorialWindow.h"
#include "game/match/hud/GameplaySettingsWindow.h"
#include "game/match/hud/GameplayWindow.h"

namespace Game {

void GameDeinitializeUiSystem::TearDown() {
    const auto ui = FromMatch<Halvoran::UI::IUIService>();
    if (!ui) return;
    if (const auto hud = ui->GetWindow<GameplayWindow>()) hud->EndGame();
    if (const auto settings = ui->GetWindow<GameplaySettingsWindow>()) settings->HideWithoutTransition({}, {});
    if (const auto tutorial = ui->GetWindow<GameTutorialWindow>()) tutorial->EndGame();
}

}  // namespace Game
