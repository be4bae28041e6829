/*
 * Registers the live main camera controller in the container, when both exist.
 */
#include "game/flow/InitializeMainCameraLoaderCommand.h"

#include <memory>

#include "game/simulation/camera/GameMainCameraController.h"

namespace Game {

void InitializeMainCameraLoaderCommand::PerformStep() {
    if (!diContainer_) return;
    const auto camera = GameMainCameraController::Instance();
    if (!camera) return;
    // The cast gives the pointer the type LoadInitialBackgroundLoaderCommand asks the container
    // for.
    diContainer_->Register(std::static_pointer_cast<GameMainCameraController>(camera->shared_from_this()));
}

}  // namespace Game
