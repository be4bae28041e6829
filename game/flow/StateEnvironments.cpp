/*
 * Builds the sets of callbacks through which the game states reach their services. Nothing is
 * looked up while a set is built: each lambda asks Core or a project singleton when the state
 * calls it, so a set may be made before those services exist and sees whichever one is current at
 * the call.
 */
#include "game/flow/StateEnvironments.h"

#include <memory>

#include "framework/Core.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/DIContainer.h"
#include "game/ui/pages/MenuPagesService.h"

namespace Game {

StartableState::Environment StartableStateEnvironment() {
    return {.uiService = [] { return Core::UI(); },
            .projectBus = []() -> Dalvo::IEventBus* {
                return Dalvo::EventBusSingleton<Dalvo::ProjectEventBus>::Instance();
            }};
}

MainState::Environment MainStateEnvironment() {
    return {.state = StartableStateEnvironment(),
            .plugins = [] { return Core::Plugins(); },
            .frameHost = [] { return Core::FrameHost(); },
            .tutorialProgression = [] { return Core::GetService<Services::TutorialProgressionService>(); },
            .menuPages = [] { return Core::GetService<MenuPagesService>(); },
            .projectSessionData = []() -> std::shared_ptr<ProjectSessionData> {
                auto* container = Dalvo::DIContainerSingleton<Dalvo::ProjectDIContainer>::Instance();
                // Without a container the session data is null, which MainState takes as being in
                // the menu.
                return container ? container->GetReference<ProjectSessionData>() : nullptr;
            },
            .projectContainer = []() -> Dalvo::IDIContainer* {
                return Dalvo::DIContainerSingleton<Dalvo::ProjectDIContainer>::Instance();
            }};
}

}  // namespace Game
