#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "framework/config/Config.h"
#include "framework/firebase/IFirebase.h"
#include "framework/firebase/IFirebaseRemoteConfig.h"
#include "framework/initialization/IRemoteConfigHandler.h"

namespace Halvoran::Firebase {

// The remote-configuration handler that fetches Firebase Remote Config. It can be awaited: with
// node "servicesFacade" setting waitForRemoteConfig, services start only after the fetch has
// succeeded (and its difference was applied) or failed. Without waiting it fetches once the
// framework has started. The difference is the entry coreDiffKey of node
// "core_firebaseRemoteConfig".
class FirebaseRemoteConfigHandler : public Initialization::IRemoteConfigHandler {
public:
    static constexpr const char* EmptyKeyError =
        "Core remote config key is empty in Firebase Remote Config Config Node. Cannot download remote diff.";

    // What the handler reads of the framework, every entry given; the registration reads them
    // from Core. The handler is made before the framework starts, so each is asked for when used.
    struct Environment {
        // None: the nodes' defaults.
        std::function<std::shared_ptr<Config::Config>()> config;
        // Whether the framework has started (Core::IsInitialized).
        std::function<bool()> isInitialized;
        // Raised once the framework has started.
        std::function<Event<>&()> initializationSucceeded;
    };

    // Takes the platform objects from FirebaseWrapper and FirebaseRemoteConfigWrapper (each raises
    // its error when the program has no implementation).
    explicit FirebaseRemoteConfigHandler(Environment environment);
    ~FirebaseRemoteConfigHandler() override;
    FirebaseRemoteConfigHandler(const FirebaseRemoteConfigHandler&) = delete;
    FirebaseRemoteConfigHandler& operator=(const FirebaseRemoteConfigHandler&) = delete;

    bool IsAwaitable() const override { return true; }
    // An empty key with waiting requested is a configuration error (InvalidOperationException).
    void Initialize(ConfigDownloadedCallback configDownloadedCallback) override;
    void Deinitialize(DeinitializeCallback callback) override;

    // Applies a non-empty text as a permanent patch; nothing for an empty one.
    void ApplyPatchFromRemoteConfig(const std::string& diff);

    std::string coreDiffKey;

private:
    void FetchRemoteConfig();
    void OnRemoteConfigLoadingSucceeded(const RemoteConfigEntries& remoteConfig);
    void OnRemoteConfigLoadingFailed();
    void StopWaitingForLoading();
    void StopWaitingForFetch();
    void CompletePatching();

    Environment environment_;
    ConfigDownloadedCallback coreConfigPatchingCompletedCallback;
    std::shared_ptr<IFirebase> firebase;
    std::shared_ptr<IFirebaseRemoteConfig> firebaseRemoteConfig;

    ScopedSubscription coreInitialized_;
    ScopedSubscription remoteConfigInitialized_;
    ScopedSubscription loadingSucceeded_;
    ScopedSubscription loadingFailed_;
    bool fetchStarted_ = false;
    // Handlers given to the framework's and the platform's events do nothing once this is gone.
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::Firebase
