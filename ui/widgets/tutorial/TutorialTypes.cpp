/*
 * Makes the screen fade known to the type registry, with its base class and a widget factory, and
 * allows the platform types its fields refer to.
 */
#include "ui/widgets/tutorial/TutorialTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/TypeRegistry.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiTypes.h"
#include "ui/widgets/WidgetEnvironment.h"
#include "ui/widgets/tutorial/ConfigurableScreenFade.h"

namespace Halvoran::UI::Widgets {

void RegisterTutorialTypes(Reflection::TypeRegistry& registry) {
    using Halvoran::Engine::TemplateReferenceTypes;
    // These three cover the widget's reference fields: CanvasGroup for fadeCanvasGroup, Image for
    // frameImage and RectTransform for the rest.
    TemplateReferenceTypes::Allow<::Engine::UI::RectTransform>();
    TemplateReferenceTypes::Allow<::Engine::UI::CanvasGroup>();
    TemplateReferenceTypes::Allow<::Engine::UI::Image>();
    registry.Class<ConfigurableScreenFade>("Halvoran.UI.Widgets.ConfigurableScreenFade", UiAssemblyName)
        .Base<::Engine::Behaviour>()
        .Factory(WidgetFactory<ConfigurableScreenFade>());
}

}  // namespace Halvoran::UI::Widgets
