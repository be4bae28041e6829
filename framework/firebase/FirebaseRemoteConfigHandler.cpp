#include "framework/firebase/FirebaseRemoteConfigHandler.h"

#include <utility>

#include "framework/Core.h"
#include "framework/config/ConfigTools.h"
#include "base/ExceptionTypes.h"
#include "framework/firebase/FirebaseRemoteConfigConfigNode.h"
#include "framework/firebase/FirebaseRemoteConfigWrapper.h"
#include "framework/firebase/FirebaseWrapper.h"
#include "framework/initialization/ServicesFacadeConfigNode.h"
#include "framework/logging/Log.h"

namespace Halvoran::Firebase {

FirebaseRemoteConfigHandler::FirebaseRemoteConfigHandler()
    : firebase(FirebaseWrapper::Firebase()), firebaseRemoteConfig(FirebaseRemoteConfigWrapper::FirebaseRemoteConfig()) {}

FirebaseRemoteConfigHandler::~FirebaseRemoteConfigHandler() {
    StopWaitingForLoading();
    if (firebaseRemoteConfig)
        firebaseRemoteConfig->FirebaseRemoteConfigInitializedSuccessful().Remove(remoteConfigInitializedToken_);
}

void FirebaseRemoteConfigHandler::Initialize(ConfigDownloadedCallback configDownloadedCallback) {
    coreConfigPatchingCompletedCallback = std::move(configDownloadedCallback);
    auto config = Core::Config();
    auto node = config ? config->GetConfigNode<FirebaseRemoteConfigConfigNode>(FirebaseRemoteConfigConfigNode::NodeKey)
                       : std::make_shared<FirebaseRemoteConfigConfigNode>();
    auto facade = config ? config->GetConfigNode<Initialization::ServicesFacadeConfigNode>(
                               Initialization::ServicesFacadeConfigNode::NodeKey)
                         : std::make_shared<Initialization::ServicesFacadeConfigNode>();
    coreDiffKey = node ? node->coreDiffKey : std::string(FirebaseRemoteConfigConfigNode::DefaultCoreDiffKey);
    const bool wait = facade && facade->waitForRemoteConfig;

    if (coreDiffKey.empty()) {
        if (wait) throw InvalidOperationException(EmptyKeyError);
        Log::Warning(EmptyKeyError);
        CompletePatching();
        return;
    }
    if (wait) {
        Log::Info("Waiting for config.");
        firebase->Initialize();
        remoteConfigInitializedToken_ = firebaseRemoteConfig->FirebaseRemoteConfigInitializedSuccessful().Add(
            WhileAlive([this] { FetchRemoteConfig(); }));
        const bool wasInitialized = firebaseRemoteConfig->IsInitialized();
        firebaseRemoteConfig->Initialize();
        // The platform object outlives framework restarts: when it was started before, it
        // reports nothing again, and waiting for its report would hold start-up for ever.
        if (wasInitialized) FetchRemoteConfig();
        return;
    }
    if (Core::IsInitialized()) {
        FetchRemoteConfig();
        return;
    }
    coreInitializedToken_ = Core::InitializationSucceeded().Add(WhileAlive([this] { FetchRemoteConfig(); }));
}

void FirebaseRemoteConfigHandler::FetchRemoteConfig() {
    StopWaitingForFetch();
    if (std::exchange(fetchStarted_, true)) return;
    loadingSucceededToken_ = firebaseRemoteConfig->RemoteConfigLoadingSucceeded().Add(
        WhileAlive([this](const RemoteConfigEntries& remoteConfig) { OnRemoteConfigLoadingSucceeded(remoteConfig); }));
    loadingFailedToken_ =
        firebaseRemoteConfig->RemoteConfigLoadingFailed().Add(WhileAlive([this] { OnRemoteConfigLoadingFailed(); }));
    Log::Info("Fetching remote config.");
    firebaseRemoteConfig->FetchRemoteConfig();
}

void FirebaseRemoteConfigHandler::OnRemoteConfigLoadingSucceeded(const RemoteConfigEntries& remoteConfig) {
    StopWaitingForLoading();
    if (const std::string* diff = remoteConfig.Find(coreDiffKey)) {
        ApplyPatchFromRemoteConfig(*diff);
        Log::Info("Core Config patched with remote diff from Firebase Remote Config.");
    } else {
        Log::Warning("Cannot apply remote diff from Firebase Remote Config. No Core Config diff with key: " + coreDiffKey);
    }
    CompletePatching();
}

void FirebaseRemoteConfigHandler::OnRemoteConfigLoadingFailed() {
    StopWaitingForLoading();
    Log::Error("Downloading Firebase Remote Config failed.");
    CompletePatching();
}

void FirebaseRemoteConfigHandler::ApplyPatchFromRemoteConfig(const std::string& diff) {
    if (!diff.empty()) Config::ConfigTools::ApplyPatch(diff, true);
}

void FirebaseRemoteConfigHandler::Deinitialize(DeinitializeCallback callback) {
    StopWaitingForFetch();
    StopWaitingForLoading();
    if (callback) callback();
}

void FirebaseRemoteConfigHandler::StopWaitingForFetch() {
    Core::InitializationSucceeded().Remove(std::exchange(coreInitializedToken_, {}));
    if (firebaseRemoteConfig)
        firebaseRemoteConfig->FirebaseRemoteConfigInitializedSuccessful().Remove(
        std::exchange(remoteConfigInitializedToken_, {}));
}

void FirebaseRemoteConfigHandler::StopWaitingForLoading() {
    if (!firebaseRemoteConfig) return;
    firebaseRemoteConfig->RemoteConfigLoadingSucceeded().Remove(std::exchange(loadingSucceededToken_, {}));
    firebaseRemoteConfig->RemoteConfigLoadingFailed().Remove(std::exchange(loadingFailedToken_, {}));
}

void FirebaseRemoteConfigHandler::CompletePatching() {
    // Exactly once: the start-up engine goes on when it is called.
    if (auto callback = std::exchange(coreConfigPatchingCompletedCallback, nullptr)) callback();
}

}  // namespace Halvoran::Firebase
