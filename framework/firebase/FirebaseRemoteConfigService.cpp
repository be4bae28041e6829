/*
 * Passes each service call on to the platform object and keeps no state of its own. The object is
 * asked for anew every time, so one set later in the wrapper is used from the next call on.
 */
#include "framework/firebase/FirebaseRemoteConfigService.h"

#include "framework/firebase/FirebaseRemoteConfigWrapper.h"

namespace Halvoran::Firebase {

IFirebaseRemoteConfig& FirebaseRemoteConfigService::Platform() {
    // The reference outlives the temporary pointer because the wrapper keeps its own; it should
    // not be held across a replacement of the object.
    return *FirebaseRemoteConfigWrapper::FirebaseRemoteConfig();
}

void FirebaseRemoteConfigService::OnInitialize() { Platform().Initialize(); }
void FirebaseRemoteConfigService::OnDeinitialize() { Platform().Deinitialize(); }

// The event belongs to the platform object, so existing subscriptions do not follow a replacement.
Event<>& FirebaseRemoteConfigService::FirebaseRemoteConfigInitializedSuccessful() {
    return Platform().FirebaseRemoteConfigInitializedSuccessful();
}
Event<const RemoteConfigEntries&>& FirebaseRemoteConfigService::RemoteConfigLoadingSucceeded() {
    return Platform().RemoteConfigLoadingSucceeded();
}
Event<>& FirebaseRemoteConfigService::RemoteConfigLoadingFailed() { return Platform().RemoteConfigLoadingFailed(); }
bool FirebaseRemoteConfigService::IsRemoteConfigInitialized() const { return Platform().IsRemoteConfigInitialized(); }
bool FirebaseRemoteConfigService::IsRemoteConfigLoaded() const { return Platform().IsRemoteConfigLoaded(); }
const RemoteConfigEntries& FirebaseRemoteConfigService::RemoteConfig() const { return Platform().RemoteConfig(); }
void FirebaseRemoteConfigService::FetchRemoteConfig() { Platform().FetchRemoteConfig(); }

}  // namespace Halvoran::Firebase
