/*
 * Enters the button and toggle classes in the reflection registry, each under a fixed name and
 * with its base type. The name strings are separate from the C++ names, so a template finds a
 * class only while its string stays the same.
 */
#include "ui/widgets/buttons/ButtonTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/TypeRegistry.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "ui/UiTypes.h"
#include "ui/widgets/WidgetEnvironment.h"
#include "ui/widgets/buttons/CustomButton.h"
#include "ui/widgets/buttons/CustomToggle.h"
#include "ui/widgets/buttons/HoldButton.h"
#include "ui/widgets/buttons/NotificationButton.h"

namespace Halvoran::UI::Buttons {

void RegisterButtonTypes(Reflection::TypeRegistry& registry) {
    // Toggles and badges name their labels.
    Halvoran::Engine::TemplateReferenceTypes::Allow<Localization::LocalizedUiText>();
    // The constructor needs a WidgetEnvironment, so a default-constructed object is not possible
    // and a factory supplies it.
    registry.Class<CustomButton>("Halvoran.UI.Buttons.CustomButton", UiAssemblyName)
        .Base<::Engine::UI::Button>()
        .Factory(Widgets::WidgetFactory<CustomButton>());
    // The base is Behaviour, as in the class itself: a HoldButton is not an engine button and has
    // no click.
    registry.Class<HoldButton>("Halvoran.UI.Buttons.HoldButton", UiAssemblyName)
        .Base<::Engine::Behaviour>()
        .Factory(Widgets::WidgetFactory<HoldButton>());
    // The toggles take no constructor arguments and so need no factory.
    registry.Class<CustomToggle>("Halvoran.UI.Buttons.CustomToggle", UiAssemblyName).Base<::Engine::Behaviour>();
    registry.Class<CustomToggleMany>("Halvoran.UI.Buttons.CustomToggleMany", UiAssemblyName)
        .Base<::Engine::Behaviour>();
    registry.Class<NotificationButton>("Halvoran.UI.Buttons.NotificationButton", UiAssemblyName)
        .Base<::Engine::Behaviour>();
}

}  // namespace Halvoran::UI::Buttons
