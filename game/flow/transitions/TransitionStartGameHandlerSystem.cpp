/*
 * Turns the last start request of a pass into the ordered list of loader steps that takes the
 * player into a match. Initialize fetches the shared services once; Execute then closes the
 * command queue, drops the superseded requests, stores the mode flag and fills the loader queue.
 * Steps are only constructed here and run later from that queue, so their order in the list is the
 * order of the transition.
 */
#include "game/flow/transitions/TransitionStartGameHandlerSystem.h"

#include <utility>

#include "framework/logging/Log.h"
#include "game/flow/background/TransitionReloadBackgroundLoaderCommand.h"
#include "game/flow/LoadWindowsLoaderCommand.h"
#include "game/flow/UnloadWindowsLoaderCommand.h"
#include "game/flow/transitions/CreateGameSystemsCascadeLoaderCommand.h"
#include "game/flow/transitions/InitializeGameplayConfigurationDataLoaderCommand.h"
#include "game/flow/transitions/TransitionClearGameplaySystemsLoaderCommand.h"
#include "game/flow/transitions/TransitionEndGameLoadingLoaderCommand.h"
#include "game/flow/transitions/TransitionGameInitializationLoaderCommand.h"
#include "game/flow/transitions/TransitionLoadGameControllersLoaderCommand.h"
#include "game/flow/transitions/TransitionStartGameLoadingLoaderCommand.h"
#include "game/flow/transitions/TransitionStartMenuLoadingLoaderCommand.h"
#include "game/flow/transitions/WaitForGameStartConnectionLoaderCommand.h"

namespace Game {

TransitionStartGameHandlerSystem::TransitionStartGameHandlerSystem(Dalvo::IEventBus* bus,
                                                                   Dalvo::IDIContainer* diContainer,
                                                                   TransitionRecipeSlots slots)
    : ReactiveSystem(bus), diContainer_(diContainer), slots_(std::move(slots)) {}

void TransitionStartGameHandlerSystem::Initialize() {
    // Without a container every service pointer stays null, and the later methods check each one
    // before use.
    if (!diContainer_) return;
    loaderQueue_ = diContainer_->GetReference<Dalvo::LoaderQueue>();
    queueDictionary_ = diContainer_->GetReference<Dalvo::CommandQueue>();
    projectSessionData_ = diContainer_->GetReference<ProjectSessionData>();
    eventCollector_ = diContainer_->GetReference<Dalvo::EventCollector>();
    userSaveDataService_ = diContainer_->GetReference<Services::UserSaveDataService>();
}

void TransitionStartGameHandlerSystem::Execute(Events& events) {
    if (queueDictionary_) queueDictionary_->SetIsOpened(false);
    // The steps read the oldest stored request: only the one served may stay.
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        // With three events the loop marks and removes indexes 0 and 1 and leaves index 2, the one
        // served below. Writing the bound as i + 1 keeps the unsigned size from wrapping at zero.
        events[i]->IsDestroyed = true;
        if (eventCollector_) eventCollector_->RemoveEvent(events[i]);
    }
    // back() needs a non-empty list, so Execute must not be called without events.
    ApplyUserData(*events.back());
    TriggerStartGameTransition();
}

void TransitionStartGameHandlerSystem::ApplyUserData(const StartGameRequestEvent& entity) {
    // The flag is written for other modes too, as false, so an earlier skillshot game doesn't
    // linger in the saved data.
    if (userSaveDataService_ && userSaveDataService_->IsLastGameSkillshot)
        userSaveDataService_->IsLastGameSkillshot->SetValue(entity.gameModeName == GameModeNames::Skillshot);
}

void TransitionStartGameHandlerSystem::TriggerStartGameTransition() {
    if (!loaderQueue_) {
        Halvoran::Log::Error("TransitionStartGameHandlerSystem: there is no loader queue; the match can't start.");
        return;
    }
    auto* bus = eventBus;
    auto* container = diContainer_;
    auto& steps = loaderQueue_->Steps;
    // A request made during a match first leaves that match, giving 13 steps instead of 11.
    if (projectSessionData_ && projectSessionData_->IsGameState) {
        steps.push_back(std::make_shared<TransitionStartMenuLoadingLoaderCommand>(container, bus));
        steps.push_back(std::make_shared<TransitionClearGameplaySystemsLoaderCommand>(container, bus));
    }
    steps.push_back(std::make_shared<TransitionStartGameLoadingLoaderCommand>(container, bus));
    // This constructor takes the start data from the container right now, not when the step's turn
    // comes, so that data must be registered before the recipe is queued.
    steps.push_back(std::make_shared<WaitForGameStartConnectionLoaderCommand>(container, bus));
    steps.push_back(std::make_shared<TransitionClearGameplaySystemsLoaderCommand>(container, bus));
    // A filled slot replaces the built-in step at the same position; its result is queued
    // unchecked.
    steps.push_back(slots_.reloadBackground
                        ? slots_.reloadBackground(container, bus)
                        : std::make_shared<TransitionReloadBackgroundLoaderCommand>(container, bus));
    steps.push_back(std::make_shared<CreateGameSystemsCascadeLoaderCommand>(container, bus));
    steps.push_back(std::make_shared<InitializeGameplayConfigurationDataLoaderCommand>(container, bus));
    steps.push_back(slots_.loadGameControllers
                        ? slots_.loadGameControllers(container, bus)
                        : std::make_shared<TransitionLoadGameControllersLoaderCommand>(container, bus));
    steps.push_back(std::make_shared<LoadWindowsLoaderCommand>(bus, "gameplayStartLoading", container));
    steps.push_back(std::make_shared<UnloadWindowsLoaderCommand>(bus, "gameplayStartLoading", container));
    steps.push_back(std::make_shared<TransitionGameInitializationLoaderCommand>(container, bus));
    steps.push_back(std::make_shared<TransitionEndGameLoadingLoaderCommand>(container, bus));
    // Started last, so whatever reacts to the start finds the complete recipe.
    loaderQueue_->SetIsStarted(true);
}

}  // namespace Game
