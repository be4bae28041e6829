/*
 * Three systems drive one loading window from the loader's state, progress and finish events. Each
 * looks the window up again on every run and checks its state before touching it.
 */
#include "game/flow/systems/LoadingScreenLoaderSystems.h"

#include <string>

namespace Game {

LoadingScreenLoaderSystems::LoadingScreenLoaderSystems(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer) {
    Emplace<LoadingScreenShowWhenLoaderStartSystem>(eventBus, diContainer);
    Emplace<LoadingScreenUpdateSystem>(eventBus, diContainer);
    Emplace<LoadingScreenHideWhenLoaderFinishSystem>(eventBus, diContainer);
}

void LoadingScreenShowWhenLoaderStartSystem::Initialize() {
    TakeUi();
    if (diContainer_) loaderQueue_ = diContainer_->GetReference<Dalvo::LoaderQueue>();
}

void LoadingScreenShowWhenLoaderStartSystem::Execute(Events&) {
    if (!loaderQueue_ || !loaderQueue_->IsStarted()) return;
    // A window still on its way in counts as shown, so a second state event doesn't start Show
    // again.
    if (const auto window = Window(); window && !window->IsVisible() && !window->IsShowing()) window->Show();
}

void LoadingScreenUpdateSystem::Execute(Events& events) {
    const auto window = Window();
    if (!window || (!window->IsVisible() && !window->IsShowing())) return;
    // Reports are applied in order, so the last one of the pass stays on view.
    for (const auto& report : events)
        window->UpdateView(report->Progress, report->Description, std::to_string(report->CurrentStepIndex),
                           std::to_string(report->TotalSteps));
}

void LoadingScreenHideWhenLoaderFinishSystem::Execute(Events&) {
    if (const auto window = Window(); window && !window->IsHiding() && !window->IsHidden()) window->Hide();
}

}  // namespace Game
