#include "ui/UiTypes.h"

#include "framework/routines/RoutineBehaviour.h"
#include "platform/engine/Behaviour.h"
#include "ui/effects/Effect.h"
#include "ui/effects/EffectData.h"
#include "ui/effects/EffectTypes.h"
#include "ui/effects/Effector.h"
#include "ui/utils/RotatingComponent.h"

namespace Halvoran::UI {

namespace {

void RegisterEffectTypes(Reflection::TypeRegistry& registry) {
    using namespace Halvoran::Effects;
    registry.Enum<BehaviourType>("Halvoran.Effects.BehaviourType", UiAssemblyName);
    registry.Enum<ControlMode>("Halvoran.Effects.ControlMode", UiAssemblyName);
    registry.Enum<EffectState>("Halvoran.Effects.EffectState", UiAssemblyName);
    registry.Class<BehaviourData>("Halvoran.Effects.BehaviourData", UiAssemblyName);
    registry.Class<EffectorData>("Halvoran.Effects.EffectorData", UiAssemblyName);
    registry.Class<EffectData>("Halvoran.Effects.EffectData", UiAssemblyName);
    registry.Class<EffectDataContainer>("Halvoran.Effects.EffectDataContainer", UiAssemblyName);
    registry.Class<Effector>("Halvoran.Effects.Effector", UiAssemblyName).Base<::Engine::Behaviour>();
    registry.Class<Effect>("Halvoran.Effects.Effect", UiAssemblyName).Base<::Engine::Behaviour>();
}

// Components that templates place by name.
void RegisterUtilityComponents(Reflection::TypeRegistry& registry) {
    using Utils::RotatingComponent;
    registry.Enum<RotatingComponent::Axis>("Halvoran.UI.Utils.RotatingComponent+Axis", UiAssemblyName);
    registry.Class<RotatingComponent>("Halvoran.UI.Utils.RotatingComponent", UiAssemblyName).Base<::Engine::Behaviour>();
}

}  // namespace

void RegisterUiTypes(Reflection::TypeRegistry& registry) {
    RegisterEffectTypes(registry);
    RegisterUtilityComponents(registry);
}

}  // namespace Halvoran::UI
