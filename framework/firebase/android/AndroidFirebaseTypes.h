#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Halvoran::Firebase::Android {

// The Android implementation of Remote Config. After RegisterFirebaseTypes, whose contracts it
// implements; calling it again changes nothing.
void RegisterAndroidFirebaseTypes(Reflection::TypeRegistry& registry);

}  // namespace Halvoran::Firebase::Android
