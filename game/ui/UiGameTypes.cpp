/*
 * Connects the game window layer to Core and to the reflection registry. CoreGameWindowEnvironment
 * supplies windows with functions that ask Core on each call. RegisterUiGameTypes declares the
 * layer's configuration node, service, window bases and view types, and passes the same registry
 * on to the screen, dialog, page and download registrations. Between these it allows the object
 * types that template fields may refer to.
 */
#include "game/ui/UiGameTypes.h"

#include "framework/Core.h"
#include "framework/config/ConfigNode.h"
#include "framework/facade/ui/IWindow.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/reflection/GameAssembly.h"
#include "framework/services/CoreService.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "game/data/config/ConfigServiceFactory.h"
#include "game/services/InputBlockingService.h"
#include "game/ui/BaseHudWindow.h"
#include "game/ui/BaseModalWindow.h"
#include "game/ui/BaseStandardWindow.h"
#include "game/ui/BaseWindowViewPart.h"
#include "game/ui/GameWindowEnvironment.h"
#include "game/ui/UIExtensionConfig.h"
#include "game/ui/downloads/DownloadsTypes.h"
#include "game/ui/UIExtensionService.h"
#include "game/ui/dialogs/SystemScreenTypes.h"
#include "game/ui/dialogs/SystemDialogTypes.h"
#include "game/ui/emotes/Emote.h"
#include "game/ui/pages/MenuPagesService.h"
#include "game/ui/pages/PageTypes.h"

namespace Game {

GameWindowEnvironment CoreGameWindowEnvironment() {
    // No service is looked up or captured here. An environment built before the services start
    // therefore finds them later, and one that a window keeps does not hold a service alive.
    return {.uiService = [] { return ::Core::UI(); },
            .requestBack = [] { ::Core::RequestBack(); },
            .uiExtensionService = [] { return ::Core::GetService<UIExtensionService>(); },
            .menuPagesService = [] { return ::Core::GetService<MenuPagesService>(); },
            .inputBlocking = [] { return ::Core::GetService<InputBlockingService>(); },
            .backend = [] { return ::Core::GetService<Halvoran::GameBackend::IBackendService>(); }};
}

void RegisterUiGameTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Class<UIExtensionConfig>("Game.UIExtensionConfig", GameAssemblyName).Base<Halvoran::Config::ConfigNode>();
    // It reads only the configuration.
    registry.Class<UIExtensionService>("Game.UIExtensionService", GameAssemblyName)
        .Base<Halvoran::CoreService>()
        .Factory(ConfigServiceFactory<UIExtensionService>())
        .Mark<Halvoran::Initialization::RequiredServicesAttribute>();

    // RegisterGameWindow builds on this group: it names BaseWindowView as the base of a view and
    // IBaseWindow as an interface of the window's base, and takes that base's name from its
    // generic definition. The group is therefore declared before the calls below that register
    // further types.
    registry.Interface<IBaseWindow>("Game.IBaseWindow", GameAssemblyName).Implements<Halvoran::UI::IWindow>();
    registry.Class<BaseWindowView>("Game.BaseWindowView", GameAssemblyName);
    // The suffix `1 stands for one type parameter, which RegisterGameWindow fills with the
    // window's view.
    registry.GenericDefinition<BaseStandardWindow>("Game.BaseStandardWindow`1", GameAssemblyName);
    registry.GenericDefinition<BaseModalWindow>("Game.BaseModalWindow`1", GameAssemblyName);
    registry.GenericDefinition<BaseHudWindow>("Game.BaseHudWindow`1", GameAssemblyName);

    // A view part names the canvas group it fades in its template.
    Halvoran::Engine::TemplateReferenceTypes::Allow<::Engine::UI::CanvasGroup>();
    registry.Class<BaseWindowViewPart>("Game.BaseWindowViewPart", GameAssemblyName).Base<::Engine::Behaviour>();
    RegisterSystemScreenTypes(registry);

    RegisterSystemDialogTypes(registry);
    RegisterPageTypes(registry);
    RegisterDownloadsTypes(registry);
    // An emote's template names its background and its bubble tail.
    Halvoran::Engine::TemplateReferenceTypes::Allow<::Engine::UI::RectTransform>();
    Halvoran::Engine::TemplateReferenceTypes::Allow<::Engine::GameObject>();
    registry.Class<Emote>("Game.Emote", GameAssemblyName).Base<::Engine::Behaviour>();
    // This lets a template field refer to an Emote itself, while the two calls before it cover
    // what an Emote's own fields refer to.
    Halvoran::Engine::TemplateReferenceTypes::Allow<Emote>();
}

}  // namespace Game
