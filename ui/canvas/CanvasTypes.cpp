/*
 * Enters the canvas-side types and commands into two separate registries under names given as
 * text. One function describes enumerations, configuration records and the stretch component to
 * the type registry; the other offers the static methods of UICommands to the command registry.
 * Neither keeps any state of its own.
 */
#include "ui/canvas/CanvasTypes.h"

#include "framework/config/ConfigNode.h"
#include "framework/config/ConfigNodeContracts.h"
#include "framework/events/CommandMethodRegistry.h"
#include "framework/events/EventMethodAttribute.h"
#include "framework/reflection/TypeRegistry.h"
#include "platform/engine/Behaviour.h"
#include "ui/UiTypes.h"
#include "ui/config/CanvasConfiguration.h"
#include "ui/canvas/SafeAreaStretch.h"
#include "ui/widgets/WidgetEnvironment.h"
#include "ui/canvas/UICommands.h"
#include "ui/config/UIConfigNode.h"

namespace Halvoran::UI {

void RegisterCanvasTypes(Reflection::TypeRegistry& registry) {
    // The engine's enumerations that canvas configurations carry; the engine layer cannot
    // describe its own types.
    registry.Enum<::Engine::UI::RenderMode>("Engine.UI.RenderMode", "Engine.UI");
    // The plus sign joins a nested type to its outer type, as in .NET reflection names.
    registry.Enum<::Engine::UI::CanvasScaler::ScreenMatchMode>("Engine.UI.CanvasScaler+ScreenMatchMode", "Engine.UI");
    registry.Enum<::Engine::KeyCode>("Engine.KeyCode", "Engine");

    // The names are plain strings, independent of the C++ identifiers: renaming a type here leaves
    // its registered name as it was, while changing a string breaks data that uses the old name.
    registry.Enum<SafeAreaMode>("Halvoran.UI.SafeAreaMode", UiAssemblyName);
    registry.Enum<StateEvent>("Halvoran.UI.StateEvent", UiAssemblyName);
    registry.Class<ConfigVector3>("Halvoran.UI.ConfigVector3", UiAssemblyName);
    registry.Class<CanvasConfiguration>("Halvoran.UI.CanvasConfiguration", UiAssemblyName);
    registry.Class<PredefinedWindowConfiguration>("Halvoran.UI.PredefinedWindowConfiguration", UiAssemblyName);
    registry.Class<PredefinedWindowsConfiguration>("Halvoran.UI.PredefinedWindowsConfiguration", UiAssemblyName);
    registry.Class<UIConfigNode>("Halvoran.UI.UIConfigNode", UiAssemblyName)
        .Base<Config::ConfigNode>()
        .Implements<Config::IVersionedConfigNode>();
    registry.Class<UICommands>("Halvoran.UI.UICommands", UiAssemblyName);
    registry.Class<SafeAreaStretch>("Halvoran.UI.SafeAreaStretch", UiAssemblyName)
        .Base<::Engine::Behaviour>()
        .Factory(Widgets::WidgetFactory<SafeAreaStretch>());
}

void RegisterCanvasCommands(Events::CommandMethodRegistry& registry) {
    // The method names are strings too, so they must be kept in step with whatever event actions
    // call.
    registry.Class<UICommands>()
        .Static("ShowWindow", &UICommands::ShowWindow)
        .Mark<Events::EventMethodAttribute>()
        .Static("HideWindow", &UICommands::HideWindow)
        .Mark<Events::EventMethodAttribute>();
}

}  // namespace Halvoran::UI
