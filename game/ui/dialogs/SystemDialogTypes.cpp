/*
 * Makes the dialog windows and their views known to the type registry under fixed string names.
 * The label type is allowed as a template reference first, then the message dialog contract is
 * declared ahead of the window that claims it, and the window registrations follow.
 */
#include "game/ui/dialogs/SystemDialogTypes.h"

#include "framework/FrameworkTypes.h"
#include "framework/facade/ui/IPredefinedWindows.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/GameAssembly.h"
#include "localization/components/LocalizedLabels.h"
#include "game/ui/GameWindowEnvironment.h"
#include "game/ui/UiGameTypes.h"
#include "game/ui/dialogs/CustomMessageDialogWindow.h"
#include "game/ui/dialogs/ExitAppWindow.h"
#include "game/ui/dialogs/MenuFadeWindow.h"
#include "game/ui/dialogs/ShortInfoWindow.h"

namespace Game {

void RegisterSystemDialogTypes(Halvoran::Reflection::TypeRegistry& registry) {
    // The views name their labels in their templates.
    Halvoran::Engine::TemplateReferenceTypes::Allow<Halvoran::Localization::LocalizedUiText>();
    // The predefined message dialog is the first registered window with this contract.
    registry.Interface<Halvoran::UI::PredefinedWindows::IMessageDialogWindow>(
        "Halvoran.UI.PredefinedWindows.IMessageDialogWindow", Halvoran::FrameworkAssemblyName);

    // The button type nested in the view needs an entry of its own; its name joins the outer and
    // inner type with a plus sign.
    registry.Class<CustomMessageDialogWindowView::ButtonWithText>("Game.CustomMessageDialogWindowView+ButtonWithText",
                                                                   GameAssemblyName);
    RegisterGameWindow<CustomMessageDialogWindow>(registry, "Game.CustomMessageDialogWindow",
                                                  "Game.CustomMessageDialogWindowView", GameAssemblyName)
        .Implements<Halvoran::UI::PredefinedWindows::IMessageDialogWindow>();
    RegisterGameWindow<ExitAppWindow>(registry, "Game.ExitAppWindow", "Game.ExitAppWindowView", GameAssemblyName)
        .Factory(GameWindowFactory<ExitAppWindow>());
    // MenuFadeWindow's constructor requires a GameWindowEnvironment, so it cannot be
    // default-constructed and is given a factory.
    RegisterGameWindow<MenuFadeWindow>(registry, "Game.MenuFadeWindow", "Game.MenuFadeWindowView", GameAssemblyName)
        .Factory(GameWindowFactory<MenuFadeWindow>());
    // No factory here: ShortInfoWindow declares no constructor and so takes no arguments.
    RegisterGameWindow<ShortInfoWindow>(registry, "Game.ShortInfoWindow", "Game.ShortInfoWindowView", GameAssemblyName);
}

}  // namespace Game
