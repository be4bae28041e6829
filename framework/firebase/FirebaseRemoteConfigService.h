#pragma once

#include "framework/firebase/IFirebaseRemoteConfig.h"
#include "framework/firebase/IFirebaseRemoteConfigService.h"
#include "framework/services/CoreService.h"

namespace Halvoran::Firebase {

// Forwards every operation to the platform's IFirebaseRemoteConfig (FirebaseRemoteConfigWrapper),
// which is created when the service is first used and survives framework restarts. Its
// initialization initializes the platform object.
class FirebaseRemoteConfigService : public CoreService, public IFirebaseRemoteConfigService {
public:
    Event<>& FirebaseRemoteConfigInitializedSuccessful() override;
    Event<const RemoteConfigEntries&>& RemoteConfigLoadingSucceeded() override;
    Event<>& RemoteConfigLoadingFailed() override;
    bool IsRemoteConfigInitialized() const override;
    bool IsRemoteConfigLoaded() const override;
    const RemoteConfigEntries& RemoteConfig() const override;
    void FetchRemoteConfig() override;

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    static IFirebaseRemoteConfig& Platform();
};

}  // namespace Halvoran::Firebase
