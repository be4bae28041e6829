/*
 * Tells a type registry which C++ types stand behind the names that templates and configurations
 * use for the UI. RegisterUiTypes is the way in: it hands one registry to the local helpers below
 * and then to the registration functions of the other UI areas. An entry pairs a C++ type with a
 * name and an assembly, and adds a base, fields or a factory where the type needs them. The window
 * service's factory also gathers what that service needs from Core and Platform, and it does so
 * when the service is made, not at registration.
 */
#include "ui/UiTypes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/Core.h"
#include "framework/Platform.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/routines/RoutineBehaviour.h"
#include "framework/services/CoreService.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "ui/effects/Effect.h"
#include "ui/effects/EffectData.h"
#include "ui/effects/EffectTypes.h"
#include "ui/effects/Effector.h"
#include "ui/effects/EffectorTypes.h"
#include "ui/canvas/CanvasTypes.h"
#include "ui/service/UIService.h"
#include "ui/service/WindowGroup.h"
#include "ui/utils/RotatingComponent.h"
#include "ui/utils/UtilityWidgetsTypes.h"
#include "ui/widgets/WidgetEnvironment.h"
#include "ui/widgets/WidgetsTypes.h"
#include "ui/widgets/animated/AnimatedTypes.h"
#include "ui/widgets/tutorial/TutorialTypes.h"
#include "ui/widgets/buttons/ButtonTypes.h"
#include "ui/widgets/scroll/ScrollTypes.h"
#include "ui/windows/WindowTypes.h"

namespace Halvoran::UI {

namespace {

// The using directive stays inside the function, so the short effect names do not spill into the
// rest of the UI namespace.
void RegisterEffectTypes(Reflection::TypeRegistry& registry) {
    using namespace Halvoran::Effects;
    // The name strings are written by hand and do not follow the C++ identifiers. Renaming a class
    // leaves its registered name alone, while editing a string changes the name that data has to
    // give.
    registry.Enum<BehaviourType>("Halvoran.Effects.BehaviourType", UiAssemblyName);
    registry.Enum<ControlMode>("Halvoran.Effects.ControlMode", UiAssemblyName);
    registry.Enum<EffectState>("Halvoran.Effects.EffectState", UiAssemblyName);
    registry.Class<BehaviourData>("Halvoran.Effects.BehaviourData", UiAssemblyName);
    registry.Class<EffectorData>("Halvoran.Effects.EffectorData", UiAssemblyName);
    registry.Class<EffectData>("Halvoran.Effects.EffectData", UiAssemblyName);
    registry.Class<EffectDataContainer>("Halvoran.Effects.EffectDataContainer", UiAssemblyName);
    // The leading :: starts the lookup at global scope, so an Engine namespace nested inside
    // Halvoran could not be picked up by mistake.
    registry.Class<Effector>("Halvoran.Effects.Effector", UiAssemblyName).Base<::Engine::Behaviour>();
    // Effect is the one type in this group with its own factory, taken from the widgets' shared
    // WidgetFactory.
    registry.Class<Effect>("Halvoran.Effects.Effect", UiAssemblyName)
        .Base<::Engine::Behaviour>()
        .Factory(Widgets::WidgetFactory<Effect>());
    // Passing UiAssemblyName on puts the concrete effectors under the same assembly as the types
    // above.
    RegisterEffectorTypes(registry, UiAssemblyName);
}

// Components that templates place by name.
void RegisterUtilityComponents(Reflection::TypeRegistry& registry) {
    using Utils::RotatingComponent;
    // A nested type's name joins outer and inner with '+', as .NET reflection writes it, not with
    // a dot.
    registry.Enum<RotatingComponent::Axis>("Halvoran.UI.Utils.RotatingComponent+Axis", UiAssemblyName);
    registry.Class<RotatingComponent>("Halvoran.UI.Utils.RotatingComponent", UiAssemblyName).Base<::Engine::Behaviour>();
}

// The engine's widgets that window templates place. The engine layer cannot describe its own
// fields.
void RegisterWidgetTypes(Reflection::TypeRegistry& registry) {
    // The layout a template gives a widget: its anchors, pivot and size. The anchored position
    // follows from the object's "transform" position.
    using ::Engine::UI::RectTransform;
    // These types go under the "Engine.UI" assembly, not UiAssemblyName, although the UI layer
    // registers them.
    registry.Class<RectTransform>("Engine.UI.RectTransform", "Engine.UI")
        .Base<::Engine::Transform>()
        .Fields([](auto& fields) {
            // Each field is a getter and setter pair, so a value from a template goes through the
            // widget's setter instead of straight into a member.
            fields.Add("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin);
            fields.Add("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax);
            fields.Add("pivot", &RectTransform::Pivot, &RectTransform::SetPivot);
            fields.Add("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
        });
    using ::Engine::UI::Image;
    registry.Class<Image>("Engine.UI.Image", "Engine.UI").Base<::Engine::UI::Graphic>().Fields([](auto& fields) {
        fields.Add("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
        fields.Add("sprite", &Image::Sprite, &Image::SetSprite);
    });
    // Pictures as catalogues name them.
    using ::Engine::UI::SpriteReference;
    registry.Class<SpriteReference>("Engine.UI.SpriteReference", "Engine.UI").Fields([](auto& fields) {
        // SpriteReference is plain data without a base, so its fields bind to the members directly
        // and no setter runs.
        fields.Add("name", &SpriteReference::name);
        fields.Add("size", &SpriteReference::size);
    });
    using ::Engine::UI::Slider;
    registry.Class<Slider>("Engine.UI.Slider", "Engine.UI").Base<::Engine::Behaviour>().Fields([](auto& fields) {
        fields.Add("minValue", &Slider::MinValue, &Slider::SetMinValue);
        fields.Add("maxValue", &Slider::MaxValue, &Slider::SetMaxValue);
        // The setter without notification is deliberate: filling in a template's value must not
        // look like a user moving the slider.
        fields.Add("value", &Slider::Value, &Slider::SetValueWithoutNotify);
    });
    using ::Engine::UI::CanvasGroup;
    registry.Class<CanvasGroup>("Engine.UI.CanvasGroup", "Engine.UI")
        .Base<::Engine::Behaviour>()
        .Fields([](auto& fields) {
            fields.Add("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha);
            fields.Add("interactable", &CanvasGroup::Interactable, &CanvasGroup::SetInteractable);
            fields.Add("blocksRaycasts", &CanvasGroup::BlocksRaycasts, &CanvasGroup::SetBlocksRaycasts);
        });
    using ::Engine::UI::Button;
    registry.Class<Button>("Engine.UI.Button", "Engine.UI").Base<::Engine::Behaviour>().Fields([](auto& fields) {
        fields.Add("interactable", &Button::Interactable, &Button::SetInteractable);
    });
}

// The window service and the scene components it collects.
void RegisterServiceTypes(Reflection::TypeRegistry& registry) {
    // UIModule is not registered under its own name: that name is the service's former one,
    // which configurations still give.
    registry.Class<UIService>("Halvoran.UI.UIService", UiAssemblyName)
        .Base<AsyncCoreService>()
        .Implements<IUIService>()
        .FormerlyKnownAs("Halvoran.UI.UIModule")
        // The frame host is a required service, so it exists when this one is made.
        .Factory([] {
            // The lambdas ask Core or Platform again on each call, so the service sees the state
            // of that moment. Config, the frame host and the widget environment are instead
            // fetched once, as the factory runs, which is why the frame host has to exist by then.
            UIService::Environment environment;
            environment.platform = [] { return Platform::Current(); };
            environment.config = Core::Config();
            environment.frameHost = Core::FrameHost();
            environment.states = [] { return Core::States(); };
            // The explicit return type matters: without it the lambda would return Event<> by
            // value, and handlers would not be added to Core's own event.
            environment.initializationSucceeded = []() -> Event<>& { return Core::InitializationSucceeded(); };
            environment.requestBack = [] { Core::RequestBack(); };
            environment.isShuttingDown = [] { return Core::IsShuttingDown(); };
            environment.windows = Widgets::CoreWidgetEnvironment();
            return std::make_shared<UIService>(std::move(environment));
        })
        .Mark<Initialization::RequiredServicesAttribute>(std::vector<std::string>{"Halvoran.Engine.IFrameHostService"})
        .Mark<Initialization::InitializeAfterServicesAttribute>(std::vector<std::string>{
            "Halvoran.Logging.ILoggerConfiguratorService", "Halvoran.Localization.ILocalizationService"});
    registry.Class<WindowGroup>("Halvoran.UI.WindowGroup", UiAssemblyName).Base<::Engine::Behaviour>();
    registry.Class<PurgeableUIHierarchy>("Halvoran.UI.PurgeableUIHierarchy", UiAssemblyName)
        .Base<::Engine::Behaviour>();
}

}  // namespace

// The helpers above have internal linkage, so they run only through this function. A new helper
// takes effect once it is called here.
void RegisterUiTypes(Reflection::TypeRegistry& registry) {
    RegisterEffectTypes(registry);
    RegisterUtilityComponents(registry);
    RegisterWidgetTypes(registry);
    RegisterCanvasTypes(registry);
    RegisterWindowTypes(registry);
    Widgets::RegisterWidgetsTypes(registry);
    Widgets::RegisterAnimatedTypes(registry);
    Widgets::RegisterTutorialTypes(registry);
    Scroll::RegisterScrollTypes(registry);
    Utils::RegisterUtilityWidgetsTypes(registry);
    Buttons::RegisterButtonTypes(registry);
    RegisterServiceTypes(registry);
}

}  // namespace Halvoran::UI
