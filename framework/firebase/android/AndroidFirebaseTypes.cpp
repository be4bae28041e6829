/*
 * Makes the Android Remote Config class discoverable as an IFirebaseRemoteConfig, so that a search
 * for classes implementing that contract can find it and create it without arguments.
 */
#include "framework/firebase/android/AndroidFirebaseTypes.h"

#include "framework/FrameworkTypes.h"
#include "framework/firebase/IFirebaseRemoteConfig.h"
#include "framework/firebase/android/AndroidFirebaseRemoteConfig.h"

namespace Halvoran::Firebase::Android {

void RegisterAndroidFirebaseTypes(Reflection::TypeRegistry& registry) {
    registry.Class<AndroidFirebaseRemoteConfig>("Halvoran.Firebase.Android.AndroidFirebaseRemoteConfig",
                                                FrameworkAssemblyName)
        .Implements<IFirebaseRemoteConfig>();
}

}  // namespace Halvoran::Firebase::Android
