/*
 * Answers a finished loader run by firing the menu event and then opening the command queue,
 * unless the session data says a match is on.
 */
#include "game/flow/systems/LoadingMenuLoadedSystem.h"

#include "game/data/events/ProjectEvents.h"

namespace Game {

void LoadingMenuLoadedSystem::Initialize() {
    if (!diContainer_) return;
    projectSessionData_ = diContainer_->GetReference<ProjectSessionData>();
    queueDictionary_ = diContainer_->GetReference<Dalvo::CommandQueue>();
    userSaveDataService_ = diContainer_->GetReference<Services::UserSaveDataService>();
}

void LoadingMenuLoadedSystem::Execute(Events&) {
    if (projectSessionData_ && projectSessionData_->IsGameState) return;
    auto loaded = std::make_shared<MenuLoadedEvent>();
    // Read before the flag is set below: the first arrival gives true, the next false. Without the
    // save service every arrival counts as initial.
    loaded->IsInitialLoading = !userSaveDataService_ || !userSaveDataService_->IsInitialLoadingDone();
    if (eventBus) eventBus->Fire(loaded);
    if (userSaveDataService_) userSaveDataService_->SetIsInitialLoadingDone(true);
    if (queueDictionary_) queueDictionary_->SetIsOpened(true);
}

}  // namespace Game
