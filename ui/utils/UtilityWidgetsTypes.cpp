/*
 * Registers the utility and widget types with the reflection registry and passes those that serve
 * as reference targets to TemplateReferenceTypes::Allow. One function does it in a single pass:
 * engine types first, then this namespace's types, then the widgets. The registered names are
 * plain strings, so renaming a C++ class does not change them.
 */
#include "ui/utils/UtilityWidgetsTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "ui/UiTypes.h"
#include "ui/utils/EmptyGraphics.h"
#include "ui/utils/LightsSwitcher.h"
#include "ui/utils/RelativeFollower2D.h"
#include "ui/utils/UiMaskReferenceFix.h"
#include "ui/widgets/flyin/CurrencyAnimationController.h"
#include "ui/widgets/flyin/CurrencyObject.h"
#include "ui/widgets/flyin/VictoryObject.h"
#include "ui/widgets/pictures/AtlasImageScrollController.h"
#include "ui/widgets/pictures/OnlyBlinkImage.h"

namespace Halvoran::UI::Utils {

void RegisterUtilityWidgetsTypes(Reflection::TypeRegistry& registry) {
    using Engine::TemplateReferenceTypes;
    // The engine's raw image: the picture roll's fields refer to it.
    registry.Class<::Engine::UI::RawImage>("Engine.UI.RawImage", "Engine.UI").Base<::Engine::UI::Graphic>();
    TemplateReferenceTypes::Allow<::Engine::UI::RawImage>();
    // Image, Text and ParticleSystem are only allowed here, not registered as RawImage is;
    // LightsSwitcher's particles list, for one, holds ParticleSystem references.
    TemplateReferenceTypes::Allow<::Engine::UI::Image>();
    TemplateReferenceTypes::Allow<::Engine::UI::Text>();
    TemplateReferenceTypes::Allow<::Engine::ParticleSystem>();

    registry.Class<RelativeFollower2D>("Halvoran.UI.Utils.RelativeFollower2D", UiAssemblyName).Base<::Engine::Behaviour>();
    // RelativeFollowers, registered next, holds a list of references to this type.
    TemplateReferenceTypes::Allow<RelativeFollower2D>();
    // A plain record and not a Behaviour, hence no Base.
    registry.Class<RelativeFollowers>("Halvoran.UI.Utils.RelativeFollowers", UiAssemblyName);
    registry.Class<LightsSwitcher>("Halvoran.UI.Utils.LightsSwitcher", UiAssemblyName).Base<::Engine::Behaviour>();
    registry.Class<EmptyGraphics>("Halvoran.UI.Utils.EmptyGraphics", UiAssemblyName).Base<::Engine::UI::Graphic>();
    registry.Class<UiMaskReferenceFix>("Halvoran.UI.Utils.UiMaskReferenceFix", UiAssemblyName).Base<::Engine::Behaviour>();

    using namespace Widgets;
    // The '+' joins a nested type to its outer one, as .NET reflection writes such names.
    registry.Enum<AtlasImageScrollController::State>("Halvoran.UI.Widgets.AtlasImageScrollController+State", UiAssemblyName);
    registry.Class<AtlasImageScrollController>("Halvoran.UI.Widgets.AtlasImageScrollController", UiAssemblyName)
        .Base<::Engine::Behaviour>();
    registry.Class<OnlyBlinkImage>("Halvoran.UI.Widgets.OnlyBlinkImage", UiAssemblyName)
        .Base<::Engine::UI::Image>()
        .Fields([](auto& fields) {
            // These four properties are registered as getter and setter pairs, so a value written
            // through reflection goes through the same setter as one written in code.
            fields.Add("BlinkDirection", &OnlyBlinkImage::BlinkDirection, &OnlyBlinkImage::SetBlinkDirection);
            fields.Add("BlinkWidth", &OnlyBlinkImage::BlinkWidth, &OnlyBlinkImage::SetBlinkWidth);
            fields.Add("SlopeSmoothing", &OnlyBlinkImage::SlopeSmoothing, &OnlyBlinkImage::SetSlopeSmoothing);
            fields.Add("ScaleBlinkWithSize", &OnlyBlinkImage::ScaleBlinkWithSize, &OnlyBlinkImage::SetScaleBlinkWithSize);
        });

    registry.Class<CurrencyObject>("Halvoran.UI.Widgets.CurrencyObject", UiAssemblyName).Base<::Engine::Behaviour>();
    TemplateReferenceTypes::Allow<CurrencyObject>();
    // The base is CurrencyObject, registered just above, so Behaviour is reached through it and
    // not named here.
    registry.Class<VictoryObject>("Halvoran.UI.Widgets.VictoryObject", UiAssemblyName).Base<CurrencyObject>();
    registry.Class<CurrencyAnimationController>("Halvoran.UI.Widgets.CurrencyAnimationController", UiAssemblyName)
        .Base<::Engine::Behaviour>();
}

}  // namespace Halvoran::UI::Utils
