/*
 * Holds the one shared platform object, created on the first request unless one was set before.
 */
#include "framework/firebase/FirebaseRemoteConfigWrapper.h"

#include "framework/firebase/PlatformObject.h"

namespace Halvoran::Firebase {

namespace {
// Main thread only, like everything that uses Firebase.
std::shared_ptr<IFirebaseRemoteConfig> remoteConfigObject;
}  // namespace

std::shared_ptr<IFirebaseRemoteConfig> FirebaseRemoteConfigWrapper::FirebaseRemoteConfig() {
    // If creation throws, the pointer stays empty and the next call tries again.
    if (!remoteConfigObject)
        remoteConfigObject = Detail::CreatePlatformObject<IFirebaseRemoteConfig>(MissingImplementationError);
    return remoteConfigObject;
}

void FirebaseRemoteConfigWrapper::SetFirebaseRemoteConfig(std::shared_ptr<IFirebaseRemoteConfig> remoteConfig) {
    // Callers holding the earlier pointer keep using the earlier object.
    remoteConfigObject = std::move(remoteConfig);
}

}  // namespace Halvoran::Firebase
