/*
 * Shuts the project cascade down through its own Deinitialize() before destroying the object that
 * carries it; without a live controller nothing happens.
 */
#include "game/flow/CleanProjectSystemCascadeService.h"

#include "game/flow/cascade/ProjectSystemCascadeController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Game {

void CleanProjectSystemCascadeService::OnDeinitialize() {
    if (auto* controller = ProjectSystemCascadeController::Instance()) {
        controller->Deinitialize();
        ::Engine::Object::Destroy(&controller->GetGameObject());
    }
}

}  // namespace Game
