/*
 * Registers the two page services with factories that wire their environments to Core, then the
 * generic page base. The services receive functions, so they never call Core themselves for what
 * they need.
 */
#include "game/ui/pages/PageTypes.h"

#include <memory>

#include "framework/Core.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/reflection/GameAssembly.h"
#include "framework/services/CoreService.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/ui/pages/MenuPagesService.h"
#include "game/ui/pages/WindowsVisibilityService.h"

namespace Game {

void RegisterPageTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Initialization::InitializeAfterServicesAttribute;
    using Halvoran::Initialization::RequiredServicesAttribute;
    using Halvoran::Initialization::ServiceTypes;
    // Both work on the UI service's windows and events, so they start after it.
    registry.Class<MenuPagesService>("Game.MenuPagesService", GameAssemblyName)
        .Base<Halvoran::CoreService>()
        .Factory([] {
            // Both services are looked up once, when the factory runs, and the lambdas keep what
            // was found. The UI service is looked up again at each call.
            const auto user = Core::GetService<Services::UserSaveDataService>();
            const auto tutorial = Core::GetService<Services::TutorialProgressionService>();
            // A missing user service counts as 0 matches, so a page with a threshold above 0 stays
            // locked; a missing tutorial service gives a null config, and the default thresholds
            // apply.
            return std::make_shared<MenuPagesService>(MenuPagesService::Environment{
                .playedMatchesInTotal = [user] { return user ? user->PlayedMatchesInTotal() : 0; },
                .tutorialConfig = [tutorial] { return tutorial ? tutorial->Config() : nullptr; },
                .uiService = [] { return Core::UI(); }});
        })
        .Mark<RequiredServicesAttribute>(
            ServiceTypes<Services::UserSaveDataService, Services::TutorialProgressionService>())
        .Mark<InitializeAfterServicesAttribute>(ServiceTypes<Halvoran::UI::IUIService>());
    registry.Class<WindowsVisibilityService>("Game.WindowsVisibilityService", GameAssemblyName)
        .Base<Halvoran::CoreService>()
        .Factory([] {
            // OnInitialize asks for the UI service once and subscribes to its events there; if it
            // gets null, the service tracks no windows, hence the ordering mark below.
            return std::make_shared<WindowsVisibilityService>(
                WindowsVisibilityService::Environment{.uiService = [] { return Core::UI(); }});
        })
        .Mark<RequiredServicesAttribute>()
        .Mark<InitializeAfterServicesAttribute>(ServiceTypes<Halvoran::UI::IUIService>());
    // Only the open generic is named here; RegisterMenuPageWindow adds the closed base for each
    // page's view.
    registry.GenericDefinition<MenuPageWindow>("Game.MenuPageWindow`1", GameAssemblyName);
}

}  // namespace Game
