/*
 * Clears the lobby's screens at the start of the transition, then hands the loading window to the
 * base class, whose IsReady polls it.
 */
#include "game/flow/transitions/TransitionStartGameLoadingLoaderCommand.h"

#include "game/ui/pages/MenuPagesService.h"

namespace Game {

void TransitionStartGameLoadingLoaderCommand::PerformStep() {
    if (!diContainer_) return;
    if (auto pages = diContainer_->GetReference<MenuPagesService>()) pages->HideAllHuds(true);
    auto ui = diContainer_->GetReference<Halvoran::UI::IUIService>();
    HideIfRegistered(ui.get(), "OpponentDrawWindow");
    // A null UI service leaves no window, so the step is ready at once.
    KeepLoadingWindow(ui.get());
}

}  // namespace Game
