/*
 * Registers the tutorial overlay's views and windows together with the gameplay settings window,
 * and allows the widgets their templates refer to. Two of the windows get a factory that passes in
 * the project-wide services they work with; the tutorial window is registered without one.
 */
#include "game/match/hud/TutorialOverlayTypes.h"

#include <memory>

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/GameAssembly.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/DIContainer.h"
#include "game/match/hud/ForceClickWindow.h"
#include "game/match/hud/GameAnimatedHandView.h"
#include "game/match/hud/GameTutorialWindow.h"
#include "game/match/hud/GameplaySettingsWindow.h"
#include "game/match/hud/PressAndHoldView.h"
#include "game/ui/UiGameTypes.h"
#include "ui/widgets/animated/InfoBars.h"
#include "ui/widgets/buttons/CustomToggle.h"
#include "ui/widgets/tutorial/ConfigurableScreenFade.h"

namespace Game {

void RegisterTutorialOverlayTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using Halvoran::Engine::TemplateReferenceTypes;
    // The templates name the overlay's widgets and the settings' switches.
    TemplateReferenceTypes::Allow<Halvoran::UI::Widgets::ConfigurableScreenFade>();
    // The widgets in this group are only allowed as references; this function doesn't register
    // their classes.
    TemplateReferenceTypes::Allow<Halvoran::UI::Widgets::MessageInfoBar>();
    TemplateReferenceTypes::Allow<Halvoran::UI::Buttons::CustomToggle>();

    // As a component named by templates, the view is both registered with its base and allowed as
    // a reference.
    registry.Class<GameAnimatedHandView>("Game.GameAnimatedHandView", GameAssemblyName).Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<GameAnimatedHandView>();
    registry.Class<PressAndHoldView>("Game.PressAndHoldView", GameAssemblyName).Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<PressAndHoldView>();

    RegisterGameWindow<GameTutorialWindow>(registry, "Game.GameTutorialWindow", "Game.GameTutorialWindowView",
                                           GameAssemblyName);
    // The factory set here supplies the window's Environment. Without it the project bus would not
    // be handed over at this place.
    RegisterGameWindow<ForceClickWindow>(registry, "Game.ForceClickWindow", "Game.ForceClickWindowView", GameAssemblyName)
        .Factory([] {
            // The lambda captures nothing and builds a new window at each call, so windows made by
            // it share the project bus but no state of their own.
            return std::make_shared<ForceClickWindow>(
                ForceClickWindow::Environment{.projectBus = &Dalvo::ProjectEventBus::Instance});
        });
    RegisterGameWindow<GameplaySettingsWindow>(registry, "Game.GameplaySettingsWindow",
                                               "Game.GameplaySettingsWindowView", GameAssemblyName)
        .Factory([] {
            // This window takes the project container as well as the bus. Designated initialisers
            // must keep the order in which Environment declares its members, so a new one has to
            // go in at its declared place.
            return std::make_shared<GameplaySettingsWindow>(
                GameplaySettingsWindow::Environment{.projectContainer = &Dalvo::ProjectDIContainer::Instance,
                                                    .projectBus = &Dalvo::ProjectEventBus::Instance});
        });
}

}  // namespace Game
