#pragma once

#include <functional>
#include <memory>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/loader/LoaderStep.h"

namespace Game {

// The steps of the recipes that come from the background scenes and the match objects, made
// the way the recipe makes its own (with the handler's container and bus, when the handler
// runs). An unfilled slot takes the step as built (the background reload, the match objects,
// the download check, the menu background); a tool or a test fills it with its own.
struct TransitionRecipeSlots {
    using StepFactory = std::function<std::shared_ptr<Dalvo::LoaderStep>(Dalvo::IDIContainer*, Dalvo::IEventBus*)>;

    // Start recipe: swaps the background arena for the match's.
    StepFactory reloadBackground;
    // Start recipe: loads and spawns the match's objects into its context.
    StepFactory loadGameControllers;
    // End recipe: makes sure the arena of the player's venue is downloaded.
    StepFactory checkSceneDownloaded;
    // End recipe: the menu's character, camera, background arena and ball stand.
    StepFactory prepareMenuBackground;
};

}  // namespace Game
