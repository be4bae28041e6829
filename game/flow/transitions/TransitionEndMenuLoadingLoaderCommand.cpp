/*
 * Brings the lobby's windows back after a match, then picks the page and resets the camera. Show
 * loads a window when needed and does nothing without a UI service or a window, so one absent
 * window doesn't stop the rest. The camera controller is looked up when the step is built,
 * everything else when it runs.
 */
#include "game/flow/transitions/TransitionEndMenuLoadingLoaderCommand.h"

#include "game/data/services/TutorialProgressionService.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/ui/UIExtensions.h"
#include "game/ui/pages/MenuPagesService.h"

namespace Game {

TransitionEndMenuLoadingLoaderCommand::TransitionEndMenuLoadingLoaderCommand(Dalvo::IDIContainer* diContainer,
                                                                             Dalvo::IEventBus* bus)
    : TransitionImmediateStep(diContainer, bus, "loadingUI") {
    if (diContainer_) mainCamera_ = diContainer_->GetReference<GameMainCameraController>();
}

void TransitionEndMenuLoadingLoaderCommand::Show(Halvoran::UI::IUIService* ui, std::string_view windowKey) {
    if (!ui) return;
    if (const auto window = UIExtensions::GetOrLoadWindow(*ui, windowKey)) window->Show();
}

void TransitionEndMenuLoadingLoaderCommand::PerformStep() {
    if (!diContainer_) return;
    const auto ui = diContainer_->GetReference<Halvoran::UI::IUIService>();
    Show(ui.get(), "MainWindow");
    Show(ui.get(), "MenuTopHud");
    const auto userSaveData = diContainer_->GetReference<Services::UserSaveDataService>();
    const auto tutorial = diContainer_->GetReference<Services::TutorialProgressionService>();
    // If the configuration asks for 3 matches, the bar stays away at 2 and appears at 3. It also
    // stays away when the save data, the tutorial service or its configuration is absent.
    if (userSaveData && tutorial && tutorial->Config() &&
        userSaveData->PlayedMatchesInTotal() >= tutorial->Config()->MatchesRequiredForMenuHuds)
        Show(ui.get(), "MenuBottomHud");
    // The pointer is tested before its value, so save data without this entry counts as no
    // skillshot match.
    if (userSaveData && userSaveData->IsLastGameSkillshot && userSaveData->IsLastGameSkillshot->Value())
        if (const auto pages = diContainer_->GetReference<MenuPagesService>()) pages->SetPage(SkillshotPageKey);
    // The rankings cache is emptied here once the leaderboards have one.
    if (mainCamera_) mainCamera_->ResetParentPosition(true);
}

}  // namespace Game
