#pragma once

#include <string>
#include <utility>

#include "framework/reflection/TypeRegistry.h"
#include "game/framework/systems/SystemsCascadeController.h"
#include "game/framework/systems/SystemsCascadeSingleton.h"

namespace Dalvo {

// The assembly the game framework's types are registered under.
inline constexpr const char* DalvoAssemblyName = "Dalvo";

// The game framework's scene components and what templates set on them: the project bus
// ("Dalvo.ProjectEventBus", with storeAllEventsInCollector), the project container
// ("Dalvo.ProjectDIContainer"), and the cascade controllers' settings (updateType,
// initializeOnStart, isDestroyableOnLoad). Registered after the framework's types (the
// templates' engine types come with them); calling it again changes nothing.
void RegisterGameFrameworkTypes(Halvoran::Reflection::TypeRegistry& registry);

// Registers a concrete cascade controller T, derived from SystemsCascadeSingleton<T>, under
// fullName with its singleton base, so that a template sets the controller's settings and the
// singleton's. Call after RegisterGameFrameworkTypes; chain the returned declaration for more.
template <typename T>
Halvoran::Reflection::TypeDeclaration<T> RegisterSystemsCascadeSingletonType(Halvoran::Reflection::TypeRegistry& registry,
                                                                             std::string fullName,
                                                                             std::string assemblyName) {
    auto declaration = registry.Class<T>(std::move(fullName), std::move(assemblyName));
    // The singleton's name is made from T's, so T is named first and given its base after.
    registry.GenericClass<SystemsCascadeSingleton<T>>().template Base<SystemsCascadeController>();
    declaration.template Base<SystemsCascadeSingleton<T>>();
    return declaration;
}

}  // namespace Dalvo
