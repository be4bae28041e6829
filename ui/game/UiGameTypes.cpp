/*
 * Enters the game's window types in a reflection registry under their "Game." names, with the same
 * assembly name for those listed here. RegisterUiGameTypes covers the extension configuration and
 * service first, then the window interface, the view and the generic window bases, and passes the
 * same registry on to the functions for system screens, system dialogs and pages. Besides the
 * registry it changes one shared list, the types a template may reference.
 */
#include "ui/game/UiGameTypes.h"

#include "framework/config/ConfigNode.h"
#include "framework/facade/ui/IWindow.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/reflection/GameAssembly.h"
#include "framework/services/CoreService.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/game/BaseHudWindow.h"
#include "ui/game/BaseModalWindow.h"
#include "ui/game/BaseStandardWindow.h"
#include "ui/game/BaseWindowViewPart.h"
#include "ui/game/UIExtensionConfig.h"
#include "ui/game/UIExtensionService.h"
#include "ui/game/dialogs/SystemScreenTypes.h"
#include "ui/game/dialogs/SystemDialogTypes.h"
#include "ui/game/pages/PageTypes.h"

namespace Game {

void RegisterUiGameTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Class<UIExtensionConfig>("Game.UIExtensionConfig", GameAssemblyName).Base<Halvoran::Config::ConfigNode>();
    // It reads only the configuration.
    registry.Class<UIExtensionService>("Game.UIExtensionService", GameAssemblyName)
        .Base<Halvoran::CoreService>()
        .Mark<Halvoran::Initialization::RequiredServicesAttribute>();

    registry.Interface<IBaseWindow>("Game.IBaseWindow", GameAssemblyName).Implements<Halvoran::UI::IWindow>();
    registry.Class<BaseWindowView>("Game.BaseWindowView", GameAssemblyName);
    // The suffix `1 is the .NET notation for a generic type with one type parameter, so these
    // three names must change if the number of parameters does.
    registry.GenericDefinition<BaseStandardWindow>("Game.BaseStandardWindow`1", GameAssemblyName);
    registry.GenericDefinition<BaseModalWindow>("Game.BaseModalWindow`1", GameAssemblyName);
    registry.GenericDefinition<BaseHudWindow>("Game.BaseHudWindow`1", GameAssemblyName);

    // A view part names the canvas group it fades in its template.
    Halvoran::Engine::TemplateReferenceTypes::Allow<::Engine::UI::CanvasGroup>();
    registry.Class<BaseWindowViewPart>("Game.BaseWindowViewPart", GameAssemblyName).Base<::Engine::Behaviour>();
    RegisterSystemScreenTypes(registry);

    RegisterSystemDialogTypes(registry);
    RegisterPageTypes(registry);
}

}  // namespace Game
