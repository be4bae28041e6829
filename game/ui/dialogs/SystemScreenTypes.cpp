/*
 * Registers the full-screen system windows with their views. The widget types are allowed as
 * template references before the windows are registered. Windows that need a factory or fulfil a
 * framework contract say so in the chained calls, and the others are registered by name alone.
 */
#include "game/ui/dialogs/SystemScreenTypes.h"

#include "framework/facade/ui/ILoadingWindow.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/GameAssembly.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "game/ui/GameWindowEnvironment.h"
#include "game/ui/UiGameTypes.h"
#include "game/ui/dialogs/LoadingWindow.h"
#include "game/ui/dialogs/MaintenanceUpdateWindow.h"
#include "game/ui/dialogs/WaitForInternetWindow.h"
#include "game/ui/dialogs/WaitingWindow.h"

namespace Game {

void RegisterSystemScreenTypes(Halvoran::Reflection::TypeRegistry& registry) {
    // The widgets these screens' templates point their views at.
    Halvoran::Engine::TemplateReferenceTypes::Allow<::Engine::UI::Image>();
    Halvoran::Engine::TemplateReferenceTypes::Allow<::Engine::UI::Slider>();
    // RegisterSystemDialogTypes allows this type as well, so neither function relies on the other
    // for it.
    Halvoran::Engine::TemplateReferenceTypes::Allow<Halvoran::Localization::LocalizedUiText>();

    // Besides its own name, this window is registered under the ILoadingWindow contract.
    RegisterGameWindow<LoadingWindow>(registry, "Game.LoadingWindow", "Game.LoadingWindowView", GameAssemblyName)
        .Implements<Halvoran::UI::ILoadingWindow>()
        .Factory(GameWindowFactory<LoadingWindow>());
    RegisterGameWindow<WaitingWindow>(registry, "Game.WaitingWindow", "Game.WaitingWindowView", GameAssemblyName);
    // The environment its constructor requires is what TryShow later asks for the UI service.
    RegisterGameWindow<WaitForInternetWindow>(registry, "Game.WaitForInternetWindow", "Game.WaitForInternetWindowView",
                                              GameAssemblyName)
        .Factory(GameWindowFactory<WaitForInternetWindow>());
    RegisterGameWindow<MaintenanceUpdateWindow>(registry, "Game.MaintenanceUpdateWindow",
                                                "Game.MaintenanceUpdateWindowView", GameAssemblyName);
}

}  // namespace Game
