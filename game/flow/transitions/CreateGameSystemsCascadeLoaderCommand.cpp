/*
 * Instantiates the match's cascade template and registers two things in the global context: the
 * controller found on it, and a holder that carries the controller's own context. Later steps look
 * the holder up to learn which context the match's objects belong to. Any failure is logged and
 * ends the step with neither registered.
 */
#include "game/flow/transitions/CreateGameSystemsCascadeLoaderCommand.h"

#include <memory>

#include "framework/logging/Log.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/match/cascade/GameSystemCascadeController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"

namespace Game {

void CreateGameSystemsCascadeLoaderCommand::PerformStep() {
    if (!diContainer_) return;
    const auto loaded = ::Engine::Templates::Load(GameSystemCascadeController::TemplatePath);
    if (!loaded) {
        Halvoran::Log::Error("CreateGameSystemsCascadeLoaderCommand: " + loaded.error);
        return;
    }
    const auto object = ::Engine::Templates::Instantiate(*loaded.value);
    const auto controller = object ? object->GetComponent<GameSystemCascadeController>() : nullptr;
    // A template that could not be instantiated ends up here too, since a null object also yields
    // a null controller.
    if (!controller) {
        Halvoran::Log::Error(std::string("CreateGameSystemsCascadeLoaderCommand: the template \"") +
                             GameSystemCascadeController::TemplatePath + "\" carries no GameSystemCascadeController.");
        return;
    }
    // Held the way the engine holds the component, so the container never outlives its memory.
    diContainer_->Register(std::static_pointer_cast<GameSystemCascadeController>(controller->shared_from_this()));
    // Registered last, so a holder in the container means that the cascade was made as well.
    auto holder = std::make_shared<GameplayContextsHolder>();
    holder->GameContext = controller->Context();
    diContainer_->Register(holder);
}

}  // namespace Game
