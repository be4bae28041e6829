#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Firebase {

// The Firebase contracts, node "core_firebaseRemoteConfig" and the awaitable remote-
// configuration handler (the Android implementation of Remote Config registers itself,
// Android::RegisterAndroidFirebaseTypes). None of them is a service, so they can always be
// registered; node "servicesFacade" chooses the handler. After RegisterInitializationTypes;
// calling it again changes nothing.
void RegisterFirebaseTypes(Reflection::TypeRegistry& registry);

// The two Firebase services. The analytics service requires the consent service, so a program
// registers them only together with it (start-up fails otherwise). After RegisterFirebaseTypes.
void RegisterFirebaseServiceTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Firebase
