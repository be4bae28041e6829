#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// Firebase analytics and crash reporting on Android, node "firebaseWrapperConfig" and its
// wrappers (remote configuration reads, the forced crash-collection switch). After the consent
// types; calling it again changes nothing.
void RegisterFirebaseWrapperTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
