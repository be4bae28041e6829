#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/firebase/IFirebaseRemoteConfig.h"
#include "platform/android/JavaObject.h"

namespace Halvoran::Firebase::Android {

// Firebase Remote Config on Android: talks to the native plug-in over the engine's bridge. The
// plug-in reports through a listener proxy (AndroidFirebaseRemoteConfigNativeProxy), which brings
// every report to the main thread first.
class AndroidFirebaseRemoteConfig : public IFirebaseRemoteConfig,
                                    public std::enable_shared_from_this<AndroidFirebaseRemoteConfig> {
public:
    static constexpr const char* PluginClassName = "com.halvoran.firebase.remoteconfig.FirebaseRemoteConfigWrapper";
    // Seconds between two fetches that reach the server; the plug-in answers from its cache
    // meanwhile.
    static constexpr std::int64_t MinimumFetchInterval = 3600;

    Event<>& FirebaseRemoteConfigInitializedSuccessful() override { return initializedSuccessful_; }
    Event<const RemoteConfigEntries&>& RemoteConfigLoadingSucceeded() override { return loadingSucceeded_; }
    Event<>& RemoteConfigLoadingFailed() override { return loadingFailed_; }
    bool IsRemoteConfigInitialized() const override { return isRemoteConfigInitialized_; }
    bool IsRemoteConfigLoaded() const override { return remoteConfig_.Count() > 0; }
    bool IsInitialized() const override { return isInitialized_; }
    const RemoteConfigEntries& RemoteConfig() const override { return remoteConfig_; }

    void FetchRemoteConfig() override;
    // Obtains the plug-in object, registers the listener and starts the plug-in; nothing when
    // initialized already.
    void Initialize() override;
    // Releases the plug-in object. The next Initialize starts the plug-in again.
    void Deinitialize() override;

    // The plug-in's reports, on the main thread.
    void OnFirebaseRemoteConfigInitializedSuccessful();
    void OnFetchSucceeded();
    void OnFetchFailed();

private:
    static void LogStep(std::string_view step);
    void GetRemoteConfigData();
    void OnFirebaseRemoteConfigFetchedSuccessful();
    void OnFirebaseRemoteConfigFetchFailed();

    ::Android::JavaObject remoteConfigJava_;
    Event<> initializedSuccessful_;
    Event<const RemoteConfigEntries&> loadingSucceeded_;
    Event<> loadingFailed_;
    bool isRemoteConfigInitialized_ = false;
    bool isInitialized_ = false;
    RemoteConfigEntries remoteConfig_;
};

}  // namespace Halvoran::Firebase::Android
