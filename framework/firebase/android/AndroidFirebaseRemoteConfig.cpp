#include "framework/firebase/android/AndroidFirebaseRemoteConfig.h"

#include "framework/firebase/android/AndroidFirebaseRemoteConfigNativeProxy.h"
#include "framework/logging/Log.h"

namespace Halvoran::Firebase::Android {

void AndroidFirebaseRemoteConfig::LogStep(std::string_view step) {
    Log::InfoFormat("{0} {1}.", "AndroidFirebaseRemoteConfig", step);
}

void AndroidFirebaseRemoteConfig::Initialize() {
    if (isInitialized_) return;
    remoteConfigJava_ = ::Android::JavaClass(PluginClassName).CallStatic<::Android::JavaObject>("getInstance");
    auto listener = std::make_shared<AndroidFirebaseRemoteConfigNativeProxy>(weak_from_this());
    remoteConfigJava_.Call("setListener", listener);
    remoteConfigJava_.Call("initialize", MinimumFetchInterval);
}

void AndroidFirebaseRemoteConfig::Deinitialize() {
    remoteConfigJava_.Dispose();
    // Without the plug-in object the next start must obtain it and start the plug-in again, or
    // a restarted framework would wait for an initialization report that never comes.
    isInitialized_ = false;
}

void AndroidFirebaseRemoteConfig::OnFirebaseRemoteConfigInitializedSuccessful() {
    isRemoteConfigInitialized_ = true;
    isInitialized_ = true;
    LogStep("OnFirebaseRemoteConfigInitializedSuccessful");
    initializedSuccessful_.Invoke();
}

void AndroidFirebaseRemoteConfig::FetchRemoteConfig() {
    LogStep("FetchRemoteConfig");
    if (!remoteConfigJava_) {
        // Not started (or deinitialized): the fetch fails as a fetch, so that whoever waits for
        // its outcome hears of it.
        Log::Warning("AndroidFirebaseRemoteConfig cannot fetch: the plug-in is not initialized.");
        OnFirebaseRemoteConfigFetchFailed();
        return;
    }
    remoteConfigJava_.Call("fetch");
}

void AndroidFirebaseRemoteConfig::OnFetchSucceeded() {
    LogStep("OnFetchSucceeded");
    GetRemoteConfigData();
    OnFirebaseRemoteConfigFetchedSuccessful();
}

void AndroidFirebaseRemoteConfig::GetRemoteConfigData() {
    LogStep("GetRemoteConfigData");
    remoteConfig_.Clear();
    // A report that arrives after Deinitialize finds no plug-in object to read from.
    if (!remoteConfigJava_) return;
    auto entries = remoteConfigJava_.Call<::Android::JavaObject>("getConfigEntries");
    const auto size = entries.Call<std::int32_t>("size");
    for (std::int32_t i = 0; i < size; ++i) {
        auto entry = entries.Call<::Android::JavaObject>("get", i);
        remoteConfig_.Set(entry.Get<std::string>("key"), entry.Get<std::string>("value"));
    }
}

void AndroidFirebaseRemoteConfig::OnFirebaseRemoteConfigFetchedSuccessful() {
    LogStep("OnFirebaseRemoteConfigFetchedSuccessful");
    loadingSucceeded_.Invoke(remoteConfig_);
}

void AndroidFirebaseRemoteConfig::OnFetchFailed() {
    LogStep("OnFetchFailed");
    OnFirebaseRemoteConfigFetchFailed();
}

void AndroidFirebaseRemoteConfig::OnFirebaseRemoteConfigFetchFailed() {
    LogStep("OnFirebaseRemoteConfigFetchFailed");
    loadingFailed_.Invoke();
}

}  // namespace Halvoran::Firebase::Android
