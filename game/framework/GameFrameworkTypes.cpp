/*
 * Declares the bus, the container and the cascade controller to the reflection registry under
 * their string names, then lets templates refer to the project bus and container. Each interface
 * is declared before the class that implements it, and EventBus and DIContainer before the project
 * classes based on them.
 */
#include "game/framework/GameFrameworkTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/bus/EventCollector.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContainer.h"
#include "game/framework/injection/IDIContainer.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Component.h"

namespace Dalvo {

void RegisterGameFrameworkTypes(Halvoran::Reflection::TypeRegistry& registry) {
    registry.Interface<IEventBus>("Dalvo.IEventBus", DalvoAssemblyName);
    registry.Class<EventCollector>("Dalvo.EventCollector", DalvoAssemblyName);
    registry.Class<EventBus>("Dalvo.EventBus", DalvoAssemblyName)
        .Base<::Engine::Component>()
        .Implements<IEventBus>();
    // The C++ base is the EventBusSingleton template; the registry is given EventBus directly, so
    // the singleton layer is absent from the declared chain.
    registry.Class<ProjectEventBus>("Dalvo.ProjectEventBus", DalvoAssemblyName).Base<EventBus>();

    registry.Interface<IDIContainer>("Dalvo.IDIContainer", DalvoAssemblyName);
    registry.Class<DIContainer>("Dalvo.DIContainer", DalvoAssemblyName)
        .Base<::Engine::Component>()
        .Implements<IDIContainer>();
    registry.Class<ProjectDIContainer>("Dalvo.ProjectDIContainer", DalvoAssemblyName).Base<DIContainer>();

    // The plus sign is .NET notation for a nested type.
    registry.Enum<SystemsCascadeController::UpdateType>("Dalvo.SystemsCascadeController+UpdateType",
                                                         DalvoAssemblyName);
    registry.Class<SystemsCascadeController>("Dalvo.SystemsCascadeController", DalvoAssemblyName)
        .Base<::Engine::Behaviour>();
    // The suffix is .NET notation for one type parameter; RegisterSystemsCascadeSingletonType adds
    // the closed type for each concrete controller.
    registry.GenericDefinition<SystemsCascadeSingleton>("Dalvo.SystemsCascadeSingleton`1", DalvoAssemblyName);

    // A controller's template may point its fields at the bus and the container on its children.
    Halvoran::Engine::TemplateReferenceTypes::Allow<ProjectEventBus>();
    Halvoran::Engine::TemplateReferenceTypes::Allow<ProjectDIContainer>();
}

}  // namespace Dalvo
