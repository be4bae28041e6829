#include "game/match/systems/InitializeGameplayCameraSystem.h"

#include "game/simulation/camera/GameMainCameraController.h"

namespace Game {

void InitializeGameplayCameraSystem::Initialize() {
    if (!Container()) return;
    auto camera = FromMatch<GameMainCameraController>();
    // The main camera outlives the matches and is the scene's one when no match names it.
    GameMainCameraController* main = camera ? camera.get() : GameMainCameraController::Instance().Get();
    if (!main) return;
    if (!main->IsInitialized()) main->Initialize(*Container());
    main->InitializeGameState(*Container(), Context());
}

}  // namespace Game
