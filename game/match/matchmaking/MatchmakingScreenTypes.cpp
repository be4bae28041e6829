/*
 * Registers the match-entry service, the plate and row components and the window, and gives the
 * two factories their way to the project's container, its bus and the UI service. The factories
 * hand over functions rather than objects, so a lookup happens when the service or the window asks
 * and not when it is built. The component types are also admitted as template references, because
 * the view holds them in Ref fields.
 */
#include "game/match/matchmaking/MatchmakingScreenTypes.h"

#include <memory>

#include "framework/Core.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/reflection/GameAssembly.h"
#include "framework/services/CoreService.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/DIContainer.h"
#include "game/match/matchmaking/CommunicationService.h"
#include "game/match/matchmaking/OpponentDrawWindow.h"
#include "game/match/matchmaking/VersusStatsNode.h"
#include "game/match/matchmaking/VersusUserNode.h"
#include "game/ui/UiGameTypes.h"
#include "ui/widgets/pictures/AtlasImageScrollController.h"

namespace Game {

void RegisterMatchmakingScreenTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Engine::TemplateReferenceTypes;
    // It needs no other service when it starts: it looks for the start data and the screen at
    // each call.
    registry.Class<CommunicationService>("Game.CommunicationService", GameAssemblyName)
        .Base<Halvoran::CoreService>()
        .Factory([] {
            // Designated initializers must keep the declaration order of Environment:
            // projectContainer, then uiService. The lambda calls Core::UI() anew on each use.
            return std::make_shared<CommunicationService>(CommunicationService::Environment{
                .projectContainer = &Dalvo::ProjectDIContainer::Instance, .uiService = [] { return Core::UI(); }});
        })
        .Mark<Halvoran::Initialization::RequiredServicesAttribute>();

    registry.Class<VersusUserNode>("Game.VersusUserNode", GameAssemblyName).Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<VersusUserNode>();
    registry.Enum<VersusStatsNode::ArrowSize>("Game.VersusStatsNode+ArrowSize", GameAssemblyName);
    registry.Class<VersusStatsNode>("Game.VersusStatsNode", GameAssemblyName).Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<VersusStatsNode>();
    // Admitted but not registered here: the view refers to this widget through drawingAnimation.
    TemplateReferenceTypes::Allow<Halvoran::UI::Widgets::AtlasImageScrollController>();
    RegisterGameWindow<OpponentDrawWindow>(registry, "Game.OpponentDrawWindow", "Game.OpponentDrawWindowView",
                                           GameAssemblyName)
        .Factory([] {
            // Without the bus a cancel would still hide its button but fire no event.
            return std::make_shared<OpponentDrawWindow>(OpponentDrawEnvironment{
                .projectContainer = &Dalvo::ProjectDIContainer::Instance, .projectBus = &Dalvo::ProjectEventBus::Instance});
        });
}

}  // namespace Game
