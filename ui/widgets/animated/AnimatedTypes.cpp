/*
 * Prepares the animated widgets for use in templates in two steps: it allows the component types
 * that template references may point to, then registers each widget class under its full name.
 * Widgets built from a WidgetEnvironment also get a factory; the others are registered without
 * one.
 */
#include "ui/widgets/animated/AnimatedTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/TypeRegistry.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiTypes.h"
#include "ui/widgets/WidgetEnvironment.h"
#include "ui/widgets/animated/InfoBars.h"
#include "ui/widgets/animated/LayoutComponents.h"
#include "ui/widgets/animated/LoopingAnimations.h"
#include "ui/widgets/animated/Notificators.h"
#include "ui/widgets/animated/ShowingComponents.h"

namespace Halvoran::UI::Widgets {

void RegisterAnimatedTypes(Reflection::TypeRegistry& registry) {
    using Halvoran::Engine::TemplateReferenceTypes;
    // These calls take no registry: they change state kept by TemplateReferenceTypes itself, so
    // their effect is not tied to the registry passed in.
    TemplateReferenceTypes::Allow<::Engine::UI::RectTransform>();
    TemplateReferenceTypes::Allow<::Engine::UI::CanvasGroup>();
    TemplateReferenceTypes::Allow<::Engine::UI::Image>();
    TemplateReferenceTypes::Allow<Localization::LocalizedUiText>();
    // Notificator is needed in both steps: allowed here as the target of a reference, and
    // registered below as a component of its own.
    TemplateReferenceTypes::Allow<Notificator>();

    registry.Class<ArrowUpAnimation>("Halvoran.UI.Widgets.ArrowUpAnimation", UiAssemblyName).Base<::Engine::Behaviour>();
    registry.Class<ClockHandAnimation>("Halvoran.UI.Widgets.ClockHandAnimation", UiAssemblyName)
        .Base<::Engine::Behaviour>();
    registry.Class<ColorAnimation>("Halvoran.UI.Widgets.ColorAnimation", UiAssemblyName).Base<::Engine::Behaviour>();
    registry.Class<ScaleAnimation>("Halvoran.UI.Widgets.ScaleAnimation", UiAssemblyName).Base<::Engine::Behaviour>();
    registry.Class<FrameBumpAnimation>("Halvoran.UI.Widgets.FrameBumpAnimation", UiAssemblyName)
        .Base<::Engine::Behaviour>();

    registry.Class<UniversalShowingComponent>("Halvoran.UI.Widgets.UniversalShowingComponent", UiAssemblyName)
        .Base<::Engine::Behaviour>();
    // Registered without a Behaviour base, unlike its neighbours, so the registry does not treat
    // it as a component.
    registry.Class<ShowableObject>("Halvoran.UI.Widgets.ShowableObject", UiAssemblyName);
    registry.Class<SimpleInfoPopup>("Halvoran.UI.Widgets.SimpleInfoPopup", UiAssemblyName).Base<::Engine::Behaviour>();

    registry.Class<GameInfoBar>("Halvoran.UI.Widgets.GameInfoBar", UiAssemblyName).Base<::Engine::Behaviour>();
    registry.Class<MessageInfoBar>("Halvoran.UI.Widgets.MessageInfoBar", UiAssemblyName).Base<::Engine::Behaviour>();

    registry.Class<Notificator>("Halvoran.UI.Widgets.Notificator", UiAssemblyName).Base<::Engine::Behaviour>();
    // The factory supplies the constructor's environment. Its services are asked for at use, so
    // registering before they start is fine.
    registry.Class<NotificatorView>("Halvoran.UI.Widgets.NotificatorView", UiAssemblyName)
        .Base<::Engine::Behaviour>()
        .Factory(WidgetFactory<NotificatorView>());

    // The plus sign joins a nested type to its owner's name, as with the catalogue's records.
    registry.Enum<StretchingComponent::Axis>("Halvoran.UI.Widgets.StretchingComponent+Axis", UiAssemblyName);
    registry.Class<StretchingComponent>("Halvoran.UI.Widgets.StretchingComponent", UiAssemblyName)
        .Base<::Engine::Behaviour>();
    // Constructed from a WidgetEnvironment as well, hence the factory.
    registry.Class<OffsetOnIPhoneX>("Halvoran.UI.Widgets.OffsetOnIPhoneX", UiAssemblyName)
        .Base<::Engine::Behaviour>()
        .Factory(WidgetFactory<OffsetOnIPhoneX>());
    registry.Class<ScrollVisibilityDisabler>("Halvoran.UI.Widgets.ScrollVisibilityDisabler", UiAssemblyName)
        .Base<::Engine::Behaviour>();
}

}  // namespace Halvoran::UI::Widgets
