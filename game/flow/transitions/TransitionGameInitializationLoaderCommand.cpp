/*
 * Starts the match's cascade and keeps the loader queue waiting until the cascade reports that it
 * is initialized. It takes the cascade from the container, so the step that creates it must come
 * earlier.
 */
#include "game/flow/transitions/TransitionGameInitializationLoaderCommand.h"

#include "framework/logging/Log.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/match/cascade/GameSystemCascadeController.h"
#include "game/simulation/intro/GameIntroCameraController.h"

namespace Game {

// The performed flag matters because the cascade pointer is also null before the step has run,
// which would otherwise read as done.
bool TransitionGameInitializationLoaderCommand::IsReady() {
    return performed_ && (!gameSystems_ || gameSystems_->IsInitialized());
}

void TransitionGameInitializationLoaderCommand::PerformStep() {
    // Set before the early returns, so a step without a container or cascade still completes.
    performed_ = true;
    if (!diContainer_) return;
    const auto contextsHolder = diContainer_->GetReference<GameplayContextsHolder>();
    const Dalvo::DIContext diContext = contextsHolder ? contextsHolder->GameContext : Dalvo::DIContext{};
    gameSystems_ = diContainer_->GetReference<GameSystemCascadeController>(diContext);
    if (!gameSystems_) {
        Halvoran::Log::Error("TransitionGameInitializationLoaderCommand: there is no match cascade to initialize.");
        return;
    }
    // The cascade goes first, so the intro camera is set up in a context whose systems have
    // already been told to initialize.
    gameSystems_->Initialize();
    if (auto introCamera = diContainer_->GetReference<GameIntroCameraController>(diContext))
        introCamera->Initialize(*diContainer_, diContext);
}

}  // namespace Game
